#pragma once
// The widget pictures' palette: a dark slate blue for surfaces and outlines, a warm orange for whatever the
// player can act on, gold for a won medal. The orange is deep enough that the game's white text on it
// stays readable.

#include <cstdint>

namespace artgen {

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  double alpha = 1.0;

  constexpr Colour WithAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
};

namespace palette {

// Behind the rows of the results' lists: dark enough that pure red text on it still reads at 4.5:1.
constexpr Colour kSlateNight{8, 11, 20};
constexpr Colour kSlateDeep{22, 30, 48};
constexpr Colour kSlate{36, 50, 80};
constexpr Colour kSlateRim{64, 86, 128};
constexpr Colour kSlateLight{128, 148, 186};

constexpr Colour kOrange{218, 108, 28};
constexpr Colour kOrangePressed{188, 88, 20};
constexpr Colour kOrangeLip{132, 58, 12};
constexpr Colour kOrangeBright{244, 150, 62};

constexpr Colour kGrey{104, 114, 134};
constexpr Colour kGreyLip{70, 78, 96};

constexpr Colour kGold{240, 188, 60};
constexpr Colour kGoldDeep{178, 128, 24};
constexpr Colour kGoldLight{255, 228, 150};

constexpr Colour kSteel{206, 214, 228};
constexpr Colour kWhite{255, 255, 255};

}  // namespace palette
}  // namespace artgen
