#include "tools/artgen/racer_art.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/artgen/shapes.hpp"
#include "tools/artgen/stroke_letters.hpp"

namespace artgen {
namespace {

constexpr double kGridWidth = 256;
constexpr double kGridHeight = 64;

// The cars' body colours (materials/race/car_*.json): player 1 red, player 2 blue, player 3 yellow. A
// single player's opponent line drives the second body.
constexpr Colour kCarRed{230, 41, 31};
constexpr Colour kCarBlue{41, 102, 242};
constexpr Colour kCarYellow{250, 214, 31};

// Nine letters ("YOUR BEST") fit between the car and the picture's right edge.
constexpr double kNameLeft = 76;
constexpr double kLetterTop = 17;
constexpr double kLetterWidth = 15;
constexpr double kLetterHeight = 30;
constexpr double kLetterGap = 4.6;
constexpr double kStrokeWidth = 4.2;

struct Racer {
  std::string_view name;
  Colour car;
};

Racer RacerOf(RacerBadge badge) {
  switch (badge) {
    case RacerBadge::kYou:
      return {"YOU", kCarRed};
    case RacerBadge::kCourseLine:
      return {"COURSE", kCarBlue};
    case RacerBadge::kOwnBest:
      return {"YOUR BEST", kCarBlue};
    case RacerBadge::kOnlineLine:
      return {"ONLINE", kCarBlue};
    case RacerBadge::kPlayer1:
      return {"PLAYER 1", kCarRed};
    case RacerBadge::kPlayer2:
      return {"PLAYER 2", kCarBlue};
    case RacerBadge::kPlayer3:
      return {"PLAYER 3", kCarYellow};
  }
  return {"", kCarRed};
}

// Pointing right, towards the name, its windows darkened as the car on the course has them.
void DrawCar(cairo_t* context, Colour body) {
  FillRoundedRectangle(context, {6, 16, 56, 32}, 9, body);
  FillRoundedRectangle(context, {38, 20, 10, 24}, 3, palette::kSlateDeep.WithAlpha(0.7));
  FillRoundedRectangle(context, {16, 21, 8, 22}, 3, palette::kSlateDeep.WithAlpha(0.55));
  FillRoundedRectangle(context, {56, 19, 4, 6}, 1, palette::kGoldLight);
  FillRoundedRectangle(context, {56, 39, 4, 6}, 1, palette::kGoldLight);
}

void DrawName(cairo_t* context, std::string_view name) {
  double x = kNameLeft;
  for (const char letter : name) {
    if (letter != ' ') {
      if (!HasStrokes(letter))
        throw std::runtime_error("a racer's name has a letter without strokes: " + std::string(name));
      StrokeCharacter(context, letter, {x, kLetterTop, kLetterWidth, kLetterHeight}, kStrokeWidth,
                      palette::kWhite);
    }
    x += kLetterWidth + kLetterGap;
  }
}

}  // namespace

void DrawRacerBadge(cairo_t* context, double width, double height, RacerBadge badge) {
  cairo_scale(context, width / kGridWidth, height / kGridHeight);
  const Racer racer = RacerOf(badge);
  DrawCar(context, racer.car);
  DrawName(context, racer.name);
}

}  // namespace artgen
