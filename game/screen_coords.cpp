/*
 * Converts between pixel and normalized positions; apart from rounding, the two methods undo each
 * other where clamping changes nothing. With size 480 x 320, pixel (120, 80) becomes (0.25, 0.75)
 * and back.
 */
#include "game/screen_coords.hpp"

using engine::Vector2;

namespace {

// NaN fails both comparisons and passes through unchanged.
float Limit(float value, float max) {
  if (value < 0.0f) return 0.0f;
  if (value > max) return max;
  return value;
}

}  // namespace

Vector2 ScreenCoords::PixelsToNormalized(Vector2 p, Vector2 size, bool clamp) {
  if (clamp) {
    p.x = Limit(p.x, size.x);
    p.y = Limit(p.y, size.y);
  }
  return {static_cast<float>(static_cast<double>(p.x) / size.x),
          static_cast<float>(1.0 - static_cast<double>(p.y) / size.y)};
}

Vector2 ScreenCoords::NormalizedToPixels(Vector2 n, Vector2 size, bool clamp) {
  if (clamp) {
    n.x = Limit(n.x, 1.0f);
    n.y = Limit(n.y, 1.0f);
  }
  return {static_cast<float>(static_cast<double>(n.x) * size.x),
          static_cast<float>((1.0 - static_cast<double>(n.y)) * size.y)};
}
