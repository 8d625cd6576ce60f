/*
 * Computes easing curves, nearest points and tolerant comparisons without keeping any state. The
 * easing functions first shape t and then blend a and b with it. Casts to double and the explicit
 * roundings fix where precision is lost, so moving either can change results.
 */
#include "game/interp.hpp"

#include "engine/math/mathf.hpp"
#include "engine/math/round_to_float.hpp"

using engine::Mathf;
using engine::RoundToFloat;
using engine::Vector3;

namespace {

constexpr double kPi = static_cast<double>(Mathf::PI);

}  // namespace

float Interp::SmoothLerp(float a, float b, float t) {
  const double tt = t;
  return Mathf::Lerp(a, b, RoundToFloat(tt * tt * (3.0 - 2.0 * tt)));
}

float Interp::SinLerp(float a, float b, float t) {
  return Mathf::Lerp(a, b, Mathf::Sin(RoundToFloat(t * kPi * 0.5)));
}

float Interp::CosLerp(float a, float b, float t) {
  return Mathf::Lerp(a, b, RoundToFloat(1.0 - Mathf::Cos(RoundToFloat(t * kPi * 0.5))));
}

float Interp::Overshoot(float a, float b, float t) {
  const double limited = Mathf::Clamp01(t);
  // At limited = 0 the sine is 0 and the result is a; at 1 the power term is 0 and u is 1, giving
  // b.
  const float s =
      Mathf::Sin(RoundToFloat(limited * kPi * (double{0.2f} + double{2.5f} * limited * limited * limited)));
  const float p = Mathf::Pow(RoundToFloat(1.0 - limited), 2.2f);
  const float u = RoundToFloat((double{s} * p + limited) * (1.0 + double{1.2f} * (1.0 - limited)));
  return RoundToFloat(a + (double{b} - a) * u);
}

float Interp::SmoothStep(float x, float min, float max) {
  if (x < min) {
    x = min;
  } else if (x > max) {
    x = max;
  }
  // After the clamp, equal bounds leave 0 / 0 here, hence the NaN.
  const double v = RoundToFloat((double{x} - min) / (double{max} - min));
  return RoundToFloat(-2.0 * v * v * v + 3.0 * v * v);
}

float Interp::Lerp(float a, float b, float t) { return RoundToFloat((1.0 - t) * a + double{t} * b); }

Vector3 Interp::NearestPointOnLine(Vector3 start, Vector3 end, Vector3 point) {
  const Vector3 d = (end - start).normalized();
  const float k = RoundToFloat(double{Vector3::Dot(point - start, d)} / Vector3::Dot(d, d));
  return start + d * k;
}

Vector3 Interp::NearestPointOnSegment(Vector3 start, Vector3 end, Vector3 point) {
  const Vector3 d = (end - start).normalized();
  const float k = RoundToFloat(double{Vector3::Dot(point - start, d)} / Vector3::Dot(d, d));
  // Since d has unit length, k is a distance rather than a fraction, so its upper limit is the
  // segment's length.
  return start + d * Mathf::Clamp(k, 0.0f, (end - start).magnitude());
}

float Interp::Bounce(float x) {
  const double shifted = double{x} + 1.0;
  // Squaring the shifted x makes the swings come faster while 1 - x shrinks them to 0 at x = 1.
  return Mathf::Abs(RoundToFloat(Mathf::Sin(RoundToFloat(double{6.28f} * shifted * shifted)) * (1.0 - x)));
}

bool Interp::Approx(float value, float about, float range) {
  return Mathf::Abs(RoundToFloat(double{value} - about)) < range;
}

bool Interp::ApproxVector(Vector3 a, Vector3 b, float range) {
  // Comparing squares avoids a root, but a negative range then acts like its positive value,
  // unlike in Approx.
  return (a - b).sqrMagnitude() < double{range} * range;
}

float Interp::AngleLerp(float from, float to, float t) {
  constexpr double kHalf = 180.0;
  const float d = RoundToFloat(double{to} - from);
  // From 350 to 10, d is -340, so t = 0.5 gives 350 + 20 * 0.5 = 360. A difference of exactly 180
  // takes the plain path below.
  if (d < -kHalf) return RoundToFloat(from + (360.0 - from + to) * t);
  if (d > kHalf) return RoundToFloat(from - (360.0 - to + from) * t);
  return RoundToFloat(from + double{d} * t);
}
