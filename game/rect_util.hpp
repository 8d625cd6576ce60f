#pragma once
// Arithmetic on screen rectangles; each takes the rectangle by value and
// returns a new one.

#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"

class RectUtil {
 public:
  // Both sides scaled by factor about the centre, which stays.
  static engine::Rect ScaleAroundCentre(engine::Rect r, double factor);
  // The same size with its centre on centre.
  static engine::Rect CentredAt(engine::Rect r, engine::Vector2 centre);
  // The centre moved the fraction t (not limited) of the way to target.
  static engine::Rect MoveTowardsCentre(engine::Rect r, engine::Vector2 target, double t);
  // The corner (not the centre) moved toward (factor below 1) or away from the
  // screen centre; the size stays.
  static engine::Rect ScalePositionAboutScreenCentre(engine::Rect r, double factor);
};
