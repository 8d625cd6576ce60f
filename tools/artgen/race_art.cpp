/*
 * Draws the race's pictures with cairo at whatever pixel size the caller asks for. Every function
 * but DrawMeterBar first scales the context to a small fixed grid, then lays paths in grid units
 * and paints them, later shapes covering earlier ones. The scale multiplies the transformation
 * already on the context, so each picture scales once and before its first path. The helpers hand
 * shapes on through the context's current path, which cairo_fill and cairo_stroke use up, so a
 * path is built right before it is painted. Line widths are in grid units too and grow with the
 * picture.
 */
#include "tools/artgen/race_art.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/artgen/shapes.hpp"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

constexpr double kGrid = 64;

constexpr Colour kRed{214, 52, 40};
constexpr Colour kBlue{46, 104, 220};
constexpr Colour kGreen{40, 150, 80};

// The two axes scale apart: a 128 x 64 picture gets factors of 2 and 1, which would turn circles
// into ellipses, so this grid suits square pictures.
void UseGrid(cairo_t* context, double width, double height) {
  cairo_scale(context, width / kGrid, height / kGrid);
}

void CentredArrowPath(cairo_t* context) {
  // Clockwise from the tip, mirrored about x = 32 and 6 units clear of the top and the bottom,
  // which leaves room for the outline of DrawStartArrow.
  const std::array<Point, 7> arrow{{{32, 6}, {56, 32}, {42, 32}, {42, 58}, {22, 58}, {22, 32}, {8, 32}}};
  PolygonPath(context, arrow);
}

void FillWhite(cairo_t* context) {
  SetColour(context, palette::kWhite);
  cairo_fill(context);
}

void StrokeRing(cairo_t* context, double radius, double lineWidth, Colour colour) {
  CirclePath(context, {32, 32}, radius);
  SetColour(context, colour);
  cairo_set_line_width(context, lineWidth);
  cairo_stroke(context);
}

void FlagCloth(cairo_t* context, Colour colour) { FillRoundedRectangle(context, {2, 2, 60, 28}, 3, colour); }

// The flags are 2:1, laid out on a 64 x 32 grid.
void UseFlagGrid(cairo_t* context, double width, double height) {
  // A 128 x 64 picture scales by 2 both ways, so discs stay round on a 2:1 flag.
  cairo_scale(context, width / kGrid, height / (kGrid / 2));
}

// A band of kBandWidth x kBandHeight, rounded at its ends, with chevrons pointing up it.
constexpr double kBandWidth = 128;
constexpr double kBandHeight = 16;
constexpr int kChevrons = 5;

void DrawChevronBand(cairo_t* context, double width, double height, Colour band, Colour chevrons) {
  cairo_scale(context, width / kBandWidth, height / kBandHeight);
  // Starts 1.5 units further out than the band painted over it, so it shows as a thin dark rim.
  FillRoundedRectangle(context, {1, 2, kBandWidth - 2, kBandHeight - 4}, 5, palette::kSlateDeep.WithAlpha(0.8));
  FillRoundedRectangle(context, {2.5, 3.5, kBandWidth - 5, kBandHeight - 7}, 4, band);
  for (int i = 0; i < kChevrons; ++i) {
    // The centres of five equal shares of the band: 12.8, 38.4, 64, 89.6 and 115.2. With 7 units
    // to each side the chevrons run from 5.8 to 122.2, inside the band.
    const double x = kBandWidth * (i + 0.5) / kChevrons;
    const std::array<Point, 6> chevron{{{x - 7, 11}, {x, 5}, {x + 7, 11}, {x + 7, 13}, {x, 7}, {x - 7, 13}}};
    PolygonPath(context, chevron);
    SetColour(context, chevrons);
    cairo_fill(context);
  }
}

}  // namespace

void DrawLineArrow(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  CentredArrowPath(context);
  FillWhite(context);
}

void DrawLineDot(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  CirclePath(context, {32, 32}, 22);
  FillWhite(context);
}

void DrawFingerRing(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  StrokeRing(context, 24, 8, palette::kWhite);
  CirclePath(context, {32, 32}, 5);
  FillWhite(context);
}

void DrawStartArrow(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  CentredArrowPath(context);
  // With round joins the outline ends 2.5 units past the tip, at y = 3.5, still on the grid.
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  SetColour(context, palette::kSlateDeep);
  cairo_set_line_width(context, 5);
  // Preserving the path lets the fill below reuse it. The fill covers the inner half of the stroke
  // and leaves 2.5 units of outline round the arrow.
  cairo_stroke_preserve(context);
  SetColour(context, palette::kOrange);
  cairo_fill(context);
}

void DrawStartTarget(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  StrokeRing(context, 26, 7, palette::kSlateDeep);
  // Covers 24 to 28 of the dark ring's 22.5 to 29.5, so 1.5 units of dark edge show on both sides.
  StrokeRing(context, 26, 4, palette::kOrangeBright);
  StrokeRing(context, 14, 4, palette::kOrangeBright.WithAlpha(0.8));
}

void DrawStartGate(cairo_t* context, double width, double height) {
  DrawChevronBand(context, width, height, kGreen, palette::kWhite);
}

void DrawNextGate(cairo_t* context, double width, double height) {
  DrawChevronBand(context, width, height, palette::kGold, palette::kSlateDeep);
}

void DrawFinishGate(cairo_t* context, double width, double height) {
  cairo_scale(context, width / kBandWidth, height / kBandHeight);
  FillRoundedRectangle(context, {1, 1, kBandWidth - 2, kBandHeight - 2}, 3, palette::kSlateDeep);
  constexpr int kSquares = 16;
  const double side = (kBandHeight - 4) / 2;
  // Sixteen columns of 124 / 16 = 7.75 units and two rows of 6 fill the plate inside a margin of
  // 2. Only the light squares are painted; the plate itself makes the dark ones.
  const double step = (kBandWidth - 4) / kSquares;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < kSquares; ++i) {
      if ((row + i) % 2 != 0) continue;
      FillRoundedRectangle(context, {2 + i * step, 2 + row * side, step, side}, 0, palette::kWhite);
    }
  }
}

void DrawCarBody(cairo_t* context, double width, double height) {
  // A 32 x 64 grid, the car filling most of it.
  cairo_scale(context, width / 32, height / 64);
  FillRoundedRectangle(context, {5, 4, 22, 56}, 8, palette::kWhite);
  // Windows and the spoiler in translucent black, so they darken whatever the tint is.
  FillRoundedRectangle(context, {9, 16, 14, 9}, 3, palette::kSlateDeep.WithAlpha(0.7));
  FillRoundedRectangle(context, {9, 40, 14, 7}, 3, palette::kSlateDeep.WithAlpha(0.55));
  // Begins at x = 3 where the body begins at 5, so it sticks out 2 units on each side of the tail.
  FillRoundedRectangle(context, {3, 54, 26, 6}, 2, palette::kSlateDeep.WithAlpha(0.6));
  // Headlights.
  FillRoundedRectangle(context, {8, 5, 5, 3}, 1, palette::kGoldLight);
  FillRoundedRectangle(context, {19, 5, 5, 3}, 1, palette::kGoldLight);
}

void DrawMeterBar(cairo_t* context, double width, double height) {
  // Works in the picture's own units. Half the inner width as radius gives an upright bar
  // half-round ends; on a bar wider than high the path helper's clamp applies.
  FillRoundedRectangle(context, {2, 2, width - 4, height - 4}, (width - 4) / 2, palette::kWhite);
}

void DrawWaiting(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  // Eight dots round a circle, fading, like a spinner caught in motion.
  for (int i = 0; i < 8; ++i) {
    // Starts at the top and, as y grows downwards, goes clockwise in eighths of a turn.
    const double angle = -kPi / 2 + i * kPi / 4;
    CirclePath(context, {32 + 22 * std::cos(angle), 32 + 22 * std::sin(angle)}, 5.5);
    // Falls from 1.0 for the first dot to 1 - 7 * 0.11 = 0.23 for the last, so none vanishes.
    SetColour(context, palette::kWhite.WithAlpha(1.0 - i * 0.11));
    cairo_fill(context);
  }
}

void DrawPatternFlag(cairo_t* context, double width, double height, FlagPattern pattern) {
  UseFlagGrid(context, width, height);
  switch (pattern) {
    case FlagPattern::kUnknown:
      FlagCloth(context, palette::kSteel);
      CirclePath(context, {32, 16}, 7);
      SetColour(context, palette::kGrey);
      cairo_fill(context);
      break;
    case FlagPattern::kRed:
      FlagCloth(context, kRed);
      FillRoundedRectangle(context, {2, 12, 60, 8}, 0, palette::kWhite);
      break;
    case FlagPattern::kBlue:
      FlagCloth(context, kBlue);
      FillRoundedRectangle(context, {20, 2, 8, 28}, 0, palette::kWhite);
      FillRoundedRectangle(context, {2, 12, 60, 8}, 0, palette::kWhite);
      break;
    case FlagPattern::kGreen:
      FlagCloth(context, kGreen);
      // The radius equals the cloth's, so the white does not spill past the rounded corners on the
      // left.
      FillRoundedRectangle(context, {2, 2, 20, 28}, 3, palette::kWhite);
      break;
    case FlagPattern::kGold:
      FlagCloth(context, palette::kGold);
      CirclePath(context, {32, 16}, 8);
      SetColour(context, palette::kSlateDeep);
      cairo_fill(context);
      break;
  }
}

}  // namespace artgen
