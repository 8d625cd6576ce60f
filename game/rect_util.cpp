/*
 * Moves and scales rectangles, computing in double and rounding each result to float once, at the
 * end. Sides that do not change are passed through as they are. No state is kept; only the scaling
 * about the screen centre reads something beyond its arguments, the current screen size.
 */
#include "game/rect_util.hpp"

#include "engine/input/screen.hpp"
#include "engine/math/round_to_float.hpp"

using engine::Rect;
using engine::RoundToFloat;
using engine::Vector2;

Rect RectUtil::ScaleAroundCentre(Rect r, double factor) {
  const double w = r.width;
  const double h = r.height;
  // The corner shifts by half the growth: x 10, width 20 and factor 2 give x 0 and width 40,
  // centre still 20.
  return {RoundToFloat(r.x - (w * factor - w) * 0.5), RoundToFloat(r.y - (h * factor - h) * 0.5),
          RoundToFloat(w * factor), RoundToFloat(h * factor)};
}

Rect RectUtil::CentredAt(Rect r, Vector2 centre) {
  return {RoundToFloat(centre.x - double{r.width} * 0.5), RoundToFloat(centre.y - double{r.height} * 0.5),
          r.width, r.height};
}

Rect RectUtil::MoveTowardsCentre(Rect r, Vector2 target, double t) {
  const double w = r.width;
  const double h = r.height;
  // t blends the centres, then half the side is taken off: x 0, width 10, target 25 and t 0.5 give
  // centre 15 and x 10.
  return {RoundToFloat(target.x * t + (r.x + w * 0.5) * (1.0 - t) - w * 0.5),
          RoundToFloat(target.y * t + (r.y + h * 0.5) * (1.0 - t) - h * 0.5), r.width, r.height};
}

Rect RectUtil::ScalePositionAboutScreenCentre(Rect r, double factor) {
  const auto screenWidth = static_cast<double>(static_cast<float>(engine::Screen::width()));
  const auto screenHeight = static_cast<double>(static_cast<float>(engine::Screen::height()));
  // On a screen 480 wide, x 100 at factor 0.5 becomes 170.
  return {RoundToFloat((r.x - screenWidth * 0.5) * factor + screenWidth * 0.5),
          RoundToFloat((r.y - screenHeight * 0.5) * factor + screenHeight * 0.5), r.width, r.height};
}
