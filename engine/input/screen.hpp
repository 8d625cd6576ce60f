#pragma once
// The game's screen: 480 x 320 logical pixels, landscape, whatever the size
// of the window that shows it. Pointer positions use the same pixels.

#include "engine/input/input_state.hpp"

namespace engine {

class Screen {
 public:
  static int width() { return static_cast<int>(detail::InputState::kScreenWidth); }
  static int height() { return static_cast<int>(detail::InputState::kScreenHeight); }
  // Whether the system's pointer is shown over the game's window (shown
  // until set otherwise); the window follows it from the next frame's input.
  static bool showCursor() { return detail::InputState::Instance().cursorShown(); }
  static void set_showCursor(bool shown) { detail::InputState::Instance().SetCursorShown(shown); }
};

}  // namespace engine
