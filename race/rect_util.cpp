/*
 * Returns moved or scaled copies of rectangles, computed in double and narrowed to float once per
 * field.
 */
#include "race/rect_util.hpp"

#include "engine/input/screen.hpp"

using engine::Rect;
using engine::Vector2;

namespace {

// Narrows to float; it does not round to a whole number.
float Round(double value) { return static_cast<float>(value); }

}  // namespace

// With x 10, width 20 and factor 2, x becomes 0 and the width 40, so the centre stays at 20.
Rect RectUtil::ScaleAroundCentre(Rect r, double factor) {
  const double w = r.width;
  const double h = r.height;
  return {Round(r.x - (w * factor - w) * 0.5), Round(r.y - (h * factor - h) * 0.5), Round(w * factor),
          Round(h * factor)};
}

Rect RectUtil::CentredAt(Rect r, Vector2 centre) {
  return {Round(centre.x - double{r.width} * 0.5), Round(centre.y - double{r.height} * 0.5), r.width,
          r.height};
}

// t is not clamped: 0 keeps the place, 1 centres on the target.
Rect RectUtil::MoveTowardsCentre(Rect r, Vector2 target, double t) {
  const double w = r.width;
  const double h = r.height;
  return {Round(target.x * t + (r.x + w * 0.5) * (1.0 - t) - w * 0.5),
          Round(target.y * t + (r.y + h * 0.5) * (1.0 - t) - h * 0.5), r.width, r.height};
}

// Scales the corner's offset, not the size: on a screen 800 wide, x 100 at factor 0.5 becomes 250.
Rect RectUtil::ScalePositionAboutScreenCentre(Rect r, double factor) {
  const auto screenWidth = static_cast<double>(static_cast<float>(engine::Screen::width()));
  const auto screenHeight = static_cast<double>(static_cast<float>(engine::Screen::height()));
  return {Round((r.x - screenWidth * 0.5) * factor + screenWidth * 0.5),
          Round((r.y - screenHeight * 0.5) * factor + screenHeight * 0.5), r.width, r.height};
}
