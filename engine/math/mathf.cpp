/*
 * Scalar float helpers: thin wrappers over <cmath>, plus rounding, wrapping and easing built from
 * them. The int conversions round first and then pass through CheckedToInt, which throws rather
 * than overflow. PingPong and DeltaAngle both rest on Repeat, so a change to its range reaches
 * them too.
 */
#include "engine/math/mathf.hpp"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

// Every float in [-2^31, 2^31) rounds to an int without overflow; INT_MAX itself is not a float.
constexpr float kIntLowest = -2147483648.0f;
constexpr float kIntEnd = 2147483648.0f;

int CheckedToInt(float rounded, const char* operation, float value) {
  // Written as a negated range test so that NaN, which fails every comparison, also throws.
  // Casting such a value to int would be undefined behaviour.
  if (!(rounded >= kIntLowest && rounded < kIntEnd)) {
    throw OverflowError(std::string("Mathf.") + operation + ": " + std::to_string(value) +
                        " does not fit in an int");
  }
  return static_cast<int>(rounded);
}

}  // namespace

float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }
float Mathf::Tan(float radians) { return std::tan(radians); }
float Mathf::Asin(float value) { return std::asin(value); }
float Mathf::Acos(float value) { return std::acos(value); }
float Mathf::Atan(float value) { return std::atan(value); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Sqrt(float value) { return std::sqrt(value); }
float Mathf::Pow(float base, float exponent) { return std::pow(base, exponent); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float value) { return std::log(value); }
float Mathf::Log(float value, float base) { return std::log(value) / std::log(base); }
float Mathf::Log10(float value) { return std::log10(value); }
float Mathf::Abs(float value) { return std::fabs(value); }

int Mathf::Abs(int value) {
  if (value == INT_MIN) throw OverflowError("Mathf.Abs: " + std::to_string(value) + " has no int magnitude");
  return value < 0 ? -value : value;
}

float Mathf::Ceil(float value) { return std::ceil(value); }
float Mathf::Floor(float value) { return std::floor(value); }

float Mathf::Round(float value) {
  // Written out rather than left to the current rounding mode of rint/nearbyint.
  const float lower = std::floor(value);
  const float fraction = value - lower;  // exact: both lie on the same grid of floats
  if (fraction > 0.5f) return lower + 1.0f;
  if (fraction < 0.5f) return lower;
  // Exactly halfway, the even neighbour wins: -2.5 has lower -3, which is odd, so the result is
  // -2. NaN also gets here and stays NaN.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::CeilToInt(float value) { return CheckedToInt(Ceil(value), "CeilToInt", value); }
int Mathf::FloorToInt(float value) { return CheckedToInt(Floor(value), "FloorToInt", value); }
int Mathf::RoundToInt(float value) { return CheckedToInt(Round(value), "RoundToInt", value); }

bool Mathf::Approximately(float a, float b) {
  // The relative bound shrinks to nothing near zero, so the few denormal steps take over there and
  // let 0 equal 0 under the strict comparison.
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  // A negative maxDelta moves away from the target: from 5 towards 10 by -2 gives 3.
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // Floor, unlike truncation, wraps negatives upwards: -30 with length 360 gives 330. The clamp
  // catches rounding errors at either end, so the result can equal length itself.
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float wrapped = Repeat(t, length * 2.0f);
  // Folds a double-length cycle in half: for t 7 and length 5, wrapped is 7 and the result 5 - 2 =
  // 3.
  return length - Abs(wrapped - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The curve 3t^2 - 2t^3 is flat at both ends: 0.25 becomes 0.15625 and 0.5 stays 0.5.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which the next line
  // turns into -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

}  // namespace engine
