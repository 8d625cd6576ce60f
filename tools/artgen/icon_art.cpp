/*
 * Draws the symbols with cairo, building one path after another so that later shapes cover earlier
 * ones. The coloured drawings call UseGrid first and then work in grid units, while DrawWhite and
 * DrawDot stay in the picture's own units. UseGrid's scale is not undone by the drawings that call
 * it directly, so a caller that reuses a context has to save and restore it around them.
 */
#include "tools/artgen/icon_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "tools/artgen/shapes.hpp"

namespace artgen {
namespace {

constexpr double kGrid = 64;
// In grid units, so the outline grows with the picture: 2.5 becomes 5 at 128 x 128.
constexpr double kOutline = 2.5;
constexpr double kPi = std::numbers::pi;

// Lets a unique_ptr give back the pattern reference that cairo_pop_group hands to its caller.
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

void UseGrid(cairo_t* context, double width, double height) {
  cairo_scale(context, width / kGrid, height / kGrid);
}

// Fills the current path with a dark outline around it; clears the path.
void FillOutlined(cairo_t* context, Colour colour) {
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  SetColour(context, palette::kSlateDeep);
  // A stroke is centred on its path. Of the 5 units drawn, the fill then covers the inner half and
  // leaves 2.5 outside.
  cairo_set_line_width(context, 2 * kOutline);
  cairo_stroke_preserve(context);
  SetColour(context, colour);
  cairo_fill(context);
}

void StarPath(cairo_t* context, Point centre, double outerRadius, double innerRadius) {
  std::array<Point, 10> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Ten corners lie 36 degrees apart, outer and inner in turn. The first angle is -90 degrees,
    // which points up because y grows downwards: centre (32, 41) and radius 10 give (32, 31).
    const double angle = -kPi / 2 + static_cast<double>(i) * kPi / 5;
    corners[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  }
  PolygonPath(context, corners);
}

void DrawLeftArrow(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  const std::array<Point, 7> arrow{{{8, 32}, {32, 8}, {32, 22}, {55, 22}, {55, 42}, {32, 42}, {32, 56}}};
  PolygonPath(context, arrow);
  FillOutlined(context, palette::kOrange);
}

}  // namespace

void DrawLock(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  cairo_new_path(context);
  cairo_move_to(context, 20, 32);
  // From pi to 2 pi with y growing downwards is the upper half circle, from (20, 22) over (32, 10)
  // to (44, 22). The body starts at y 28 and is drawn next, hiding the open ends at y 32.
  cairo_arc(context, 32, 22, 12, kPi, 2 * kPi);
  cairo_line_to(context, 44, 32);
  StrokeOutlined(context, 6, palette::kSteel, kOutline, palette::kSlateDeep);

  RoundedRectanglePath(context, {12, 28, 40, 30}, 6);
  FillOutlined(context, palette::kOrange);

  const std::array<Point, 4> slot{{{30.5, 42}, {33.5, 42}, {35, 51}, {29, 51}}};
  PolygonPath(context, slot);
  SetColour(context, palette::kSlateDeep);
  cairo_fill(context);
  // The slot's colour is still set. The circle reaches down to y 44.5 and so overlaps the slot,
  // which starts at 42.
  CirclePath(context, {32, 40}, 4.5);
  cairo_fill(context);
}

void DrawEmptyMedal(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  CirclePath(context, {32, 32}, 24);
  StrokeOutlined(context, 5, palette::kSlateLight, kOutline, palette::kSlateDeep);
}

void DrawWonMedal(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  const std::array<Point, 4> rightBand{{{34, 4}, {48, 4}, {40, 34}, {26, 34}}};
  PolygonPath(context, rightBand);
  FillOutlined(context, palette::kOrangePressed);
  const std::array<Point, 4> leftBand{{{16, 4}, {30, 4}, {38, 34}, {24, 34}}};
  PolygonPath(context, leftBand);
  FillOutlined(context, palette::kOrange);

  // The disc's top is at y 22, so it covers the lower ends of both bands at y 34.
  const Point centre{32, 41};
  CirclePath(context, centre, 19);
  FillOutlined(context, palette::kGold);
  CirclePath(context, centre, 14);
  SetColour(context, palette::kGoldDeep);
  cairo_set_line_width(context, 2);
  cairo_stroke(context);
  StarPath(context, centre, 10, 4.2);
  SetColour(context, palette::kGoldLight);
  cairo_fill(context);
}

void DrawCheck(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  cairo_new_path(context);
  cairo_move_to(context, 13, 34);
  cairo_line_to(context, 26, 47);
  cairo_line_to(context, 51, 19);
  StrokeOutlined(context, 9, palette::kOrange, kOutline, palette::kSlateDeep);
}

void DrawArrow(cairo_t* context, double width, double height, ArrowDirection direction) {
  if (direction == ArrowDirection::kLeft) {
    DrawLeftArrow(context, width, height);
    return;
  }
  // Mirroring the finished pixels rather than the path: the rasteriser is not symmetric, and a mirrored
  // path would come out a shade different along its edges.
  cairo_push_group(context);
  DrawLeftArrow(context, width, height);
  const std::unique_ptr<cairo_pattern_t, PatternDeleter> left(cairo_pop_group(context));
  cairo_matrix_t mirror;
  // The matrix leads from the picture to the pattern: x reads from width - x. With a width of 64,
  // the pixel centre 0.5 takes its colour from 63.5.
  cairo_matrix_init(&mirror, -1, 0, 0, 1, width, 0);
  cairo_pattern_set_matrix(left.get(), &mirror);
  cairo_pattern_set_filter(left.get(), CAIRO_FILTER_NEAREST);
  cairo_set_source(context, left.get());
  cairo_paint(context);
}

void DrawWhite(cairo_t* context, double, double) {
  SetColour(context, palette::kWhite);
  cairo_paint(context);
}

void DrawDot(cairo_t* context, double width, double height) {
  // The radius stops 1 unit short of the nearer edges, leaving room for the soft rim: 64 x 32
  // gives 15.
  CirclePath(context, {width / 2, height / 2}, std::min(width, height) / 2 - 1);
  SetColour(context, palette::kWhite);
  cairo_fill(context);
}

}  // namespace artgen
