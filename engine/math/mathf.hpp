#pragma once
// Single-precision scalar math for game code. Everything is computed in float
// with the float overloads of <cmath>, so results match on every build.

#include <limits>

namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.1415927f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), as a "tiny but not zero" bound.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Sin(float radians);
  static float Cos(float radians);
  static float Tan(float radians);
  static float Asin(float value);
  static float Acos(float value);
  static float Atan(float value);
  static float Atan2(float y, float x);
  static float Sqrt(float value);
  static float Pow(float base, float exponent);
  static float Exp(float power);
  static float Log(float value);
  static float Log(float value, float base);
  static float Log10(float value);

  static float Abs(float value);
  // Throws OverflowError for the one int without a positive counterpart.
  static int Abs(int value);
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

  static float Ceil(float value);
  static float Floor(float value);
  // Halves go to the even neighbour: Round(2.5) is 2, Round(3.5) is 4.
  static float Round(float value);
  // Checked conversions: a result outside int's range, or NaN, throws OverflowError.
  static int CeilToInt(float value);
  static int FloorToInt(float value);
  static int RoundToInt(float value);

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Equal up to a relative difference of one in a million (and a few denormal steps near zero).
  static bool Approximately(float a, float b);
  // Steps towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  // t wrapped into 0..length; a length of 0 or less gives 0.
  static float Repeat(float t, float length);
  // t bouncing between 0 and length; a length of 0 or less gives 0.
  static float PingPong(float t, float length);
  // Hermite interpolation from `from` to `to`, with t clamped to 0..1.
  static float SmoothStep(float from, float to, float t);
  // The shortest turn from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
};

namespace detail {

// A direction no longer than this counts as no direction: normalising it gives zero.
inline constexpr float kShortestDirection = 0.00001f;

}  // namespace detail
}  // namespace engine
