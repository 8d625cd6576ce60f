#pragma once
// Pixel positions and normalized screen positions (fractions of the screen
// size) with the vertical axis mirrored: pointer pixels have y up from the
// bottom, normalized positions y down from the top. A zero size component
// gives an infinite or NaN result.

#include "engine/math/vector2.hpp"

class ScreenCoords {
 public:
  // With clamp, p is first limited to 0..size on each axis.
  static engine::Vector2 PixelsToNormalized(engine::Vector2 p, engine::Vector2 size, bool clamp);
  // With clamp, n is first limited to 0..1 on each axis.
  static engine::Vector2 NormalizedToPixels(engine::Vector2 n, engine::Vector2 size, bool clamp);
};
