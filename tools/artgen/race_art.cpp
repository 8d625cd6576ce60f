/*
 * Draws the course, its surface map, the markers, the car, the meter, the waiting dots and the
 * flags. Most functions first scale the context to a fixed design grid, so their coordinates do
 * not depend on the picture's pixel size. The track and the surface map stroke the same centre
 * line with the same road width, which keeps the two pictures aligned. Later shapes cover earlier
 * ones, so the order of the calls is part of each design.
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

// The course's centre line is a rounded rectangle in reference-screen pixels (origin at the top left,
// y down), with this road width. The scene's gates and start points stand on it, and the surface map
// is white exactly on the road.
namespace quarry {
constexpr double kLeft = 80;
constexpr double kTop = 70;
constexpr double kRight = 400;
constexpr double kBottom = 250;
constexpr double kCornerRadius = 60;
constexpr double kRoadWidth = 44;
// The start line, across the bottom straight, and the walls along the screen's edges.
constexpr double kStartLineX = 160;
constexpr double kWallWidth = 8;
}  // namespace quarry

constexpr double kScreenWidth = 480;
constexpr double kScreenHeight = 320;
constexpr double kGrid = 64;

constexpr Colour kGrass{78, 128, 60};
constexpr Colour kGrassDark{64, 110, 50};
constexpr Colour kGrassLight{96, 146, 72};
constexpr Colour kKerb{226, 222, 210};
constexpr Colour kAsphalt{92, 94, 100};
constexpr Colour kAsphaltLine{232, 232, 226};
constexpr Colour kWall{58, 56, 54};
constexpr Colour kWallStripe{196, 60, 44};

constexpr Colour kRed{214, 52, 40};
constexpr Colour kBlue{46, 104, 220};
constexpr Colour kYellow{238, 200, 40};
constexpr Colour kGreen{40, 150, 80};

// The same speckles on every run: a fixed-seed linear congruential generator.
class Speckles {
 public:
  // Returns a value from 0 up to but not including 1. The unsigned arithmetic wraps at 2^32, and
  // dividing by 2^32 keeps the result below 1.
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_) / 4294967296.0;
  }

 private:
  std::uint32_t state_ = 20261221u;
};

// Reference-screen pixels over the whole picture.
void UseScreen(cairo_t* context, double width, double height) {
  // On the 512 x 512 track x grows by about 1.07 and y by 1.6, so round corners look stretched in
  // the file. They are round again once the picture covers a 480 x 320 area.
  cairo_scale(context, width / kScreenWidth, height / kScreenHeight);
}

void UseGrid(cairo_t* context, double width, double height) {
  // On a 32 x 32 picture one grid unit is half a pixel; on a 64 x 64 picture it is one pixel.
  cairo_scale(context, width / kGrid, height / kGrid);
}

void CentreLinePath(cairo_t* context) {
  using namespace quarry;
  // The corner radius of 60 is larger than half the widest stroke (25 with the kerb), so the inner
  // edge of each bend is still an arc.
  RoundedRectanglePath(context, {kLeft, kTop, kRight - kLeft, kBottom - kTop}, kCornerRadius);
}

void StrokeCentreLine(cairo_t* context, double width, Colour colour) {
  CentreLinePath(context);
  SetColour(context, colour);
  // The width is measured in the scaled units and lies half on each side of the centre line.
  cairo_set_line_width(context, width);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(context);
}

void DrawGrass(cairo_t* context) {
  SetColour(context, kGrass);
  cairo_paint(context);
  Speckles speckles;
  for (int i = 0; i < 900; ++i) {
    // Each speckle takes four numbers in a fixed order: x, y, size, shade. Separate statements
    // keep that order; calls inside one argument list could run in another order with another
    // compiler and change the picture.
    const double x = speckles.Next() * kScreenWidth;
    const double y = speckles.Next() * kScreenHeight;
    const double size = 1.0 + speckles.Next() * 2.5;
    SetColour(context, speckles.Next() < 0.5 ? kGrassDark : kGrassLight);
    cairo_rectangle(context, x, y, size, size);
    cairo_fill(context);
  }
}

void DrawWalls(cairo_t* context) {
  using quarry::kWallWidth;
  SetColour(context, kWall);
  cairo_rectangle(context, 0, 0, kScreenWidth, kScreenHeight);
  // The negative width makes this inner rectangle run the opposite way round from the outer one.
  // Under cairo's default winding rule the two cancel where they overlap, which leaves a frame 8
  // units wide instead of a filled screen.
  cairo_rectangle(context, kScreenWidth - kWallWidth, kWallWidth, -(kScreenWidth - 2 * kWallWidth),
                  kScreenHeight - 2 * kWallWidth);
  cairo_fill(context);
  // Red blocks along the walls, so they read as barriers.
  SetColour(context, kWallStripe);
  // Blocks of 16 alternate with gaps of 16. The last one starts at 456 and ends at 472, just where
  // the right wall begins, so the corners stay plain.
  for (double x = 8; x < kScreenWidth; x += 32) {
    cairo_rectangle(context, x, 0, 16, kWallWidth);
    cairo_rectangle(context, x, kScreenHeight - kWallWidth, 16, kWallWidth);
  }
  for (double y = 8; y < kScreenHeight; y += 32) {
    cairo_rectangle(context, 0, y, kWallWidth, 16);
    cairo_rectangle(context, kScreenWidth - kWallWidth, y, kWallWidth, 16);
  }
  cairo_fill(context);
}

// A two-row chequer across the bottom straight.
void DrawStartLine(cairo_t* context) {
  using namespace quarry;
  // The bottom straight is centred on y = 250, so the road runs from 228 to 272 and eight squares
  // of 5.5 span it exactly.
  const double top = kBottom - kRoadWidth / 2;
  const int squares = 8;
  const double side = kRoadWidth / squares;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < squares; ++i) {
      SetColour(context, (row + i) % 2 == 0 ? kAsphaltLine : palette::kSlateDeep);
      // Each row is a column of squares in the picture: the first covers x 154.5 to 160 and the
      // second 160 to 165.5, so the chequer is centred on the start line.
      cairo_rectangle(context, kStartLineX - side + row * side, top + i * side, side, side);
      cairo_fill(context);
    }
  }
}

void CentredArrowPath(cairo_t* context) {
  // Clockwise from the tip, mirrored about x = 32: a head 48 units wide on a shaft 20 units wide.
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
  cairo_scale(context, width / kGrid, height / (kGrid / 2));
}

Colour PlayerColour(PlayerFlag flag) {
  switch (flag) {
    case PlayerFlag::kFirst:
      return kRed;
    case PlayerFlag::kSecond:
      return kBlue;
    case PlayerFlag::kThird:
      return kYellow;
  }
  // Reached only with a value outside the enumerators. Without a default case, compilers can warn
  // when a new flag is not handled above.
  return kRed;
}

}  // namespace

void DrawQuarryTrack(cairo_t* context, double width, double height) {
  UseScreen(context, width, height);
  DrawGrass(context);
  // The kerb stroke is 50 wide and the asphalt over it 44, so 3 units of kerb show on each side.
  StrokeCentreLine(context, quarry::kRoadWidth + 6, kKerb);
  StrokeCentreLine(context, quarry::kRoadWidth, kAsphalt);
  // The stroke before this cleared the path, so it is built again for the dashes.
  CentreLinePath(context);
  SetColour(context, kAsphaltLine.WithAlpha(0.6));
  cairo_set_line_width(context, 1.5);
  const std::array<double, 2> dashes{10, 10};
  cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_stroke(context);
  // The dash pattern belongs to the context and would otherwise apply to any later stroke.
  cairo_set_dash(context, nullptr, 0, 0);
  DrawStartLine(context);
  DrawWalls(context);
}

void DrawQuarrySurface(cairo_t* context, double width, double height) {
  UseScreen(context, width, height);
  SetColour(context, {24, 24, 24});
  cairo_paint(context);
  // This is the width of the asphalt without the kerb, so the kerb counts as off the road.
  // Antialiasing leaves some in-between greys along the edge.
  StrokeCentreLine(context, quarry::kRoadWidth, palette::kWhite);
}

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
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  SetColour(context, palette::kSlateDeep);
  cairo_set_line_width(context, 5);
  // The path is kept for the fill, which covers the inner half of this stroke and leaves an
  // outline 2.5 units wide outside the arrow.
  cairo_stroke_preserve(context);
  SetColour(context, palette::kOrange);
  cairo_fill(context);
}

void DrawStartTarget(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  StrokeRing(context, 26, 7, palette::kSlateDeep);
  // The dark ring below is 7 wide and this one 4, so 1.5 units of dark edge show on each side.
  StrokeRing(context, 26, 4, palette::kOrangeBright);
  StrokeRing(context, 14, 4, palette::kOrangeBright.WithAlpha(0.8));
}

void DrawCarBody(cairo_t* context, double width, double height) {
  // A 32 x 64 grid, the car filling most of it.
  cairo_scale(context, width / 32, height / 64);
  FillRoundedRectangle(context, {5, 4, 22, 56}, 8, palette::kWhite);
  // Windows and the spoiler in translucent black, so they darken whatever the tint is.
  FillRoundedRectangle(context, {9, 16, 14, 9}, 3, palette::kSlateDeep.WithAlpha(0.7));
  FillRoundedRectangle(context, {9, 40, 14, 7}, 3, palette::kSlateDeep.WithAlpha(0.55));
  // This reaches from x = 3 to 29, two units beyond the body on each side.
  FillRoundedRectangle(context, {3, 54, 26, 6}, 2, palette::kSlateDeep.WithAlpha(0.6));
  // Headlights.
  FillRoundedRectangle(context, {8, 5, 5, 3}, 1, palette::kGoldLight);
  FillRoundedRectangle(context, {19, 5, 5, 3}, 1, palette::kGoldLight);
}

void DrawMeterBar(cairo_t* context, double width, double height) {
  // Works in pixels, with no grid. The radius is half the bar's width, so the ends are half
  // circles: at 32 x 128 the bar is 28 wide with a radius of 14.
  FillRoundedRectangle(context, {2, 2, width - 4, height - 4}, (width - 4) / 2, palette::kWhite);
}

void DrawWaiting(cairo_t* context, double width, double height) {
  UseGrid(context, width, height);
  // Eight dots round a circle, fading, like a spinner caught in motion.
  for (int i = 0; i < 8; ++i) {
    // Starts at the top and goes clockwise in steps of 45 degrees, because y points down: dot 2 is
    // at the far right, (54, 32).
    const double angle = -kPi / 2 + i * kPi / 4;
    CirclePath(context, {32 + 22 * std::cos(angle), 32 + 22 * std::sin(angle)}, 5.5);
    // Fades from 1.0 to 0.23 at the eighth dot; more dots would need a smaller step to keep alpha
    // above 0.
    SetColour(context, palette::kWhite.WithAlpha(1.0 - i * 0.11));
    cairo_fill(context);
  }
}

void DrawPlayerFlag(cairo_t* context, double width, double height, PlayerFlag flag) {
  UseFlagGrid(context, width, height);
  FlagCloth(context, PlayerColour(flag));
  // Relies on the enumerators counting up from 0, so kFirst gets one pip and kThird three.
  const int pips = static_cast<int>(flag) + 1;
  for (int i = 0; i < pips; ++i) {
    // Centres the row on x = 32: two pips stand at 25 and 39, three at 18, 32 and 46. Dividing by
    // 2.0 matters, since integer division would push two pips off centre.
    CirclePath(context, {32 + (i - (pips - 1) / 2.0) * 14, 16}, 5);
    SetColour(context, palette::kWhite);
    cairo_fill_preserve(context);
    SetColour(context, palette::kSlateDeep);
    cairo_set_line_width(context, 1.5);
    cairo_stroke(context);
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
      // The upright bar is centred on x = 24, left of the cloth's middle at 32.
      FillRoundedRectangle(context, {20, 2, 8, 28}, 0, palette::kWhite);
      FillRoundedRectangle(context, {2, 12, 60, 8}, 0, palette::kWhite);
      break;
    case FlagPattern::kGreen:
      FlagCloth(context, kGreen);
      // The radius matches the cloth's, so the white does not stick out at the left corners.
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
