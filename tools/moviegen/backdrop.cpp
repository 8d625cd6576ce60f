#include "tools/moviegen/backdrop.hpp"

#include <array>
#include <cmath>

#include "tools/artgen/colour.hpp"
#include "tools/artgen/shapes.hpp"

namespace moviegen {
namespace {

using artgen::Colour;
using artgen::Point;
using artgen::Rect;
namespace palette = artgen::palette;

constexpr int kWidth = 320;
constexpr int kHeight = 160;

// Pixels the road moves left over one loop: a screen width, a whole number
// of every repeat below. The stripes move half a repeat a second, so that
// frames a second apart differ all over the verges.
constexpr double kRoadTravel = 320;
constexpr double kStripeRepeat = kRoadTravel / 6;
constexpr double kKerbRepeat = 16;
constexpr double kDashRepeat = 40;
constexpr double kLampRepeat = 80;

constexpr double kRoadTop = 44;
constexpr double kRoadBottom = 116;
constexpr double kKerbWidth = 4;
constexpr double kLaneHeight = (kRoadBottom - kRoadTop) / 3;

constexpr Colour kVerge{18, 38, 40};
constexpr Colour kVergeStripe{34, 66, 62};
constexpr Colour kAsphalt{30, 34, 46};
constexpr Colour kKerbRed{150, 44, 36};
constexpr Colour kLampLight{255, 200, 128};
constexpr Colour kHeadlight{255, 240, 200};
constexpr Colour kTailLight{236, 40, 32};
constexpr Colour kGlass{12, 16, 26};

struct Car {
  double laneCentre;
  // +1 drives to the right, -1 to the left.
  double direction;
  // The car comes round once a loop over this many pixels, more than the
  // screen and its lights' reach on both sides, so it never pops into view.
  double round;
  double start;
  Colour body;
};

constexpr std::array<Car, 4> kCars{{
    {kRoadTop + kLaneHeight * 0.5, -1, 500, 60, palette::kSteel},
    {kRoadTop + kLaneHeight * 0.5, -1, 500, 300, palette::kSlateLight},
    {kRoadTop + kLaneHeight * 1.5, 1, 520, 140, palette::kOrange},
    {kRoadTop + kLaneHeight * 2.5, 1, 560, 400, palette::kGold},
}};

double Wrap(double value, double repeat) {
  const double wrapped = std::fmod(value, repeat);
  return wrapped < 0 ? wrapped + repeat : wrapped;
}

// The screen positions, left to right, of something that repeats every
// `repeat` pixels along the road, once the road has moved by `travel`.
template <class Draw>
void AlongTheRoad(double travel, double repeat, double offset, Draw draw) {
  for (double x = offset - Wrap(travel, repeat) - repeat; x < kWidth + repeat; x += repeat) draw(x);
}

void DrawVerges(cairo_t* context, double travel) {
  artgen::SetColour(context, kVerge);
  cairo_paint(context);
  // Mown stripes, slanting, so their movement shows over the whole verge.
  artgen::SetColour(context, kVergeStripe);
  AlongTheRoad(travel, kStripeRepeat, -kHeight, [&](double x) {
    const std::array<Point, 4> band{{{x, 0},
                                     {x + kStripeRepeat / 2, 0},
                                     {x + kStripeRepeat / 2 + kHeight, kHeight},
                                     {x + kHeight, kHeight}}};
    artgen::PolygonPath(context, band);
    cairo_fill(context);
  });
}

void DrawRoad(cairo_t* context, double travel) {
  artgen::SetColour(context, kAsphalt);
  cairo_rectangle(context, 0, kRoadTop, kWidth, kRoadBottom - kRoadTop);
  cairo_fill(context);
  AlongTheRoad(travel, kKerbRepeat, 0, [&](double x) {
    for (const double top : {kRoadTop - kKerbWidth, kRoadBottom}) {
      artgen::SetColour(context, kKerbRed);
      cairo_rectangle(context, x, top, kKerbRepeat / 2, kKerbWidth);
      cairo_fill(context);
      artgen::SetColour(context, palette::kSteel.WithAlpha(0.7));
      cairo_rectangle(context, x + kKerbRepeat / 2, top, kKerbRepeat / 2, kKerbWidth);
      cairo_fill(context);
    }
  });
  artgen::SetColour(context, palette::kSteel.WithAlpha(0.75));
  AlongTheRoad(travel, kDashRepeat, 0, [&](double x) {
    for (const double line : {kRoadTop + kLaneHeight, kRoadTop + 2 * kLaneHeight}) {
      cairo_rectangle(context, x, line - 1, kDashRepeat / 2, 2);
      cairo_fill(context);
    }
  });
}

void FillGlow(cairo_t* context, Point centre, double radius, Colour colour) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                                    colour.alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                                    0);
  cairo_set_source(context, glow);
  artgen::CirclePath(context, centre, radius);
  cairo_fill(context);
  cairo_pattern_destroy(glow);
}

// Lamps on both verges, staggered, each casting a warm pool over verge and road.
void DrawLamps(cairo_t* context, double travel) {
  for (const auto [offset, post, pool] :
       {std::array{0.0, 30.0, 46.0}, std::array{kLampRepeat / 2, 130.0, 114.0}}) {
    AlongTheRoad(travel, kLampRepeat, offset, [&](double x) {
      FillGlow(context, {x, pool}, 46, kLampLight.WithAlpha(0.5));
      FillGlow(context, {x, post}, 6, kLampLight.WithAlpha(0.9));
      artgen::SetColour(context, palette::kWhite);
      artgen::CirclePath(context, {x, post}, 1.5);
      cairo_fill(context);
    });
  }
}

// A car facing +x around the origin, 30 x 14 pixels, its lights reaching 70 ahead.
void DrawCarShape(cairo_t* context, Colour body) {
  cairo_pattern_t* beam = cairo_pattern_create_linear(14, 0, 84, 0);
  cairo_pattern_add_color_stop_rgba(beam, 0, kHeadlight.red / 255.0, kHeadlight.green / 255.0,
                                    kHeadlight.blue / 255.0, 0.6);
  cairo_pattern_add_color_stop_rgba(beam, 1, kHeadlight.red / 255.0, kHeadlight.green / 255.0,
                                    kHeadlight.blue / 255.0, 0);
  cairo_set_source(context, beam);
  const std::array<Point, 4> cone{{{14, -6}, {84, -18}, {84, 18}, {14, 6}}};
  artgen::PolygonPath(context, cone);
  cairo_fill(context);
  cairo_pattern_destroy(beam);

  for (const double side : {-4.5, 4.5}) FillGlow(context, {-15, side}, 6, kTailLight.WithAlpha(0.6));
  artgen::FillRoundedRectangle(context, {-15, -7, 30, 14}, 4, body);
  artgen::FillRoundedRectangle(context, {3, -5.5, 6, 11}, 2, kGlass);
  artgen::FillRoundedRectangle(context, {-11, -5, 4, 10}, 1.5, kGlass);
  artgen::FillRoundedRectangle(context, {-6, -5, 8, 10}, 2, body.WithAlpha(0.6));
  for (const double side : {-4.5, 4.5}) {
    artgen::FillRoundedRectangle(context, {-15.5, side - 1.5, 2, 3}, 0.5, kTailLight);
    artgen::FillRoundedRectangle(context, {13, side - 1.5, 2.5, 3}, 0.5, kHeadlight);
  }
}

void DrawCars(cairo_t* context, double phase) {
  for (const Car& car : kCars) {
    const double along = Wrap(car.start + car.direction * car.round * phase, car.round);
    cairo_save(context);
    cairo_translate(context, along - (car.round - kWidth) / 2, car.laneCentre);
    cairo_scale(context, car.direction, 1);
    DrawCarShape(context, car.body);
    cairo_restore(context);
  }
}

void DrawBackdrop(cairo_t* context, double, double, double phase) {
  const double travel = kRoadTravel * phase;
  DrawVerges(context, travel);
  DrawRoad(context, travel);
  DrawCars(context, phase);
  DrawLamps(context, travel);
}

}  // namespace

const Movie& Backdrop() {
  static const Movie movie{"assets/movies/backdrop.ogv", kWidth, kHeight, 20, 48, 40, DrawBackdrop};
  return movie;
}

}  // namespace moviegen
