#pragma once
// How a GUI control looks: its text size and colour, where the text sits,
// its background (and the background while it is pressed) and the padding
// between its edges and its text. Sizes are logical pixels.

#include <string>

#include "engine/math/color.hpp"
#include "engine/render/text_alignment.hpp"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct GUIStyle {
  std::string name;
  // The height of one line of text.
  float fontSize = 12.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color::white();
  Color backgroundColor = Color::clear();
  Color activeBackgroundColor = Color::clear();
  RectOffset padding{2, 2, 2, 2};
};

}  // namespace engine
