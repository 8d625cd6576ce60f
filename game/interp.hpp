#pragma once
// Easing between two values, plain and angle interpolation, the nearest point
// on a line and approximate comparison. Inputs and results are floats; each
// expression is evaluated in double and rounded to float where it is kept or
// returned, and the trigonometry, powers and clamped interpolation are the
// engine's single-precision ones, so results are the same on every build.

#include "engine/math/vector3.hpp"

class Interp {
 public:
  // Zero slope at both ends. t is not limited, only the eased value is, so
  // t = 1.5 eases to 0 and t = -0.5 to 1.
  static float SmoothLerp(float a, float b, float t);
  // Fast start, slow end.
  static float SinLerp(float a, float b, float t);
  // Slow start, fast end.
  static float CosLerp(float a, float b, float t);
  // Passes b, swings back and settles on b (t limited to 0..1).
  static float Overshoot(float a, float b, float t);
  // 0 to 1 with zero slope at min and max; min == max gives NaN.
  static float SmoothStep(float x, float min, float max);
  // t not limited.
  static float Lerp(float a, float b, float t);
  // The foot of the perpendicular from point on the line through start and
  // end; NaN when start and end are closer than 0.00001.
  static engine::Vector3 NearestPointOnLine(engine::Vector3 start, engine::Vector3 end,
                                            engine::Vector3 point);
  static engine::Vector3 NearestPointOnSegment(engine::Vector3 start, engine::Vector3 end,
                                               engine::Vector3 point);
  // A decaying bounce from 0 to 1 of x.
  static float Bounce(float x);
  // Strictly within range.
  static bool Approx(float value, float about, float range);
  static bool ApproxVector(engine::Vector3 a, engine::Vector3 b, float range);
  // Degrees, along the shorter arc; neither the result is wrapped into
  // 0..360 nor t limited.
  static float AngleLerp(float from, float to, float t);
};
