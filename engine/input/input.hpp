#pragma once
// Pointer and keyboard input, sampled once per frame. The first touch is
// mouse button 0. Positions are in the 480 x 320 logical screen, origin at
// the bottom left, y up; the position is kept between touches and across
// scene loads. A press that began before a scene load does not exist for the
// new scene: no press, no held button, no release.

#include <string>
#include <string_view>

#include "engine/math/vector3.hpp"

namespace engine {

class Input {
 public:
  // Pressed in this frame; the button is then held. A press and its release
  // never fall in one frame: the release of a quick click or a tap that
  // comes in its press's frame is reported in the next one.
  static bool GetMouseButtonDown(int button);
  // Released in this frame. A new press that comes in the frame of a release
  // is reported in the next one.
  static bool GetMouseButtonUp(int button);
  // Held at the end of this frame's input.
  static bool GetMouseButton(int button);
  static Vector3 mousePosition();
  // The text typed in this frame (UTF-8).
  static const std::string& inputString();
  // A key pressed in this frame, by name: "return", "backspace", "escape",
  // "tab", "space", "left", "right", "up", "down", or a letter or digit.
  static bool GetKeyDown(std::string_view name);
};

}  // namespace engine
