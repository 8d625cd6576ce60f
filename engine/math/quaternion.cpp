#include "engine/math/quaternion.hpp"

#include <cmath>

#include "engine/math/debug_text.hpp"

namespace engine {
namespace {

// How close to a pitch of +-90 degrees (as a fraction of the quaternion's length) eulerAngles treats the
// rotation as turned straight up or down. Rotations built by composing or interpolating land up to a few
// 1e-7 off the pole; below this the roll folds into the yaw, which moves the rotation by about 1e-6.
constexpr float kPoleFraction = 0.000001f;

constexpr Quaternion Scaled(Quaternion q, float factor) {
  return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}

constexpr Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees in [0, 360), never -0.
float WrapDegrees(float radians) {
  float degrees = std::fmod(radians * Mathf::Rad2Deg, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees = 0.0f;
  return degrees + 0.0f;
}

// The rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float trace = right.x + up.y + forward.z;
  if (trace > 0.0f) {
    const float s = 2.0f * std::sqrt(trace + 1.0f);
    return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
  }
  if (right.x > up.y && right.x > forward.z) {
    const float s = 2.0f * std::sqrt(1.0f + right.x - up.y - forward.z);
    return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
  }
  if (up.y > forward.z) {
    const float s = 2.0f * std::sqrt(1.0f + up.y - right.x - forward.z);
    return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
  }
  const float s = 2.0f * std::sqrt(1.0f + forward.z - right.x - up.y);
  return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

// The smallest turn that takes +z to the unit vector forward; a half turn about +y for -z.
Quaternion TurnFromForward(Vector3 forward) {
  // 1 + z, written for a z near -1 as (x^2 + y^2) / (1 - z) so that it does not cancel.
  const float onePlusZ = forward.z >= 0.0f
                             ? 1.0f + forward.z
                             : (forward.x * forward.x + forward.y * forward.y) / (1.0f - forward.z);
  const Quaternion halfway(-forward.y, forward.x, 0.0f, onePlusZ);
  if (std::sqrt(Quaternion::Dot(halfway, halfway)) <= detail::kShortestDirection) {
    return {0.0f, 1.0f, 0.0f, 0.0f};
  }
  return Quaternion::Normalize(halfway);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float halfX = x * Mathf::Deg2Rad * 0.5f;
  const float halfY = y * Mathf::Deg2Rad * 0.5f;
  const float halfZ = z * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(halfX), cx = std::cos(halfX);
  const float sy = std::sin(halfY), cy = std::cos(halfY);
  const float sz = std::sin(halfZ), cz = std::cos(halfZ);
  return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
          cx * cy * cz + sx * sy * sz};
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit == Vector3::zero()) return identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const Vector3 imaginary = unit * std::sin(half);
  return {imaginary.x, imaginary.y, imaginary.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 unitForward = forward.normalized();
  if (unitForward == Vector3::zero()) return identity();
  Vector3 right = Vector3::Cross(up.normalized(), unitForward);
  if (right.magnitude() <= detail::kShortestDirection) return TurnFromForward(unitForward);
  // For an up close to forward the cross product is mostly rounding; making it exactly square to forward
  // keeps forward itself exact.
  right = (right - unitForward * Vector3::Dot(right, unitForward)).normalized();
  return FromBasis(right, Vector3::Cross(unitForward, right), unitForward);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Quaternion turn = Inverse(a) * b;
  const float imaginary = Vector3(turn.x, turn.y, turn.z).magnitude();
  return 2.0f * std::atan2(imaginary, std::fabs(turn.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  a = Normalize(a);
  b = Normalize(b);
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = Scaled(b, -1.0f);
    cosine = -cosine;
  }
  // Nearly equal rotations: the sines below would lose all precision, and a straight line is as good.
  if (cosine > 0.9995f) return Normalize(Sum(a, Scaled(Sum(b, Scaled(a, -1.0f)), t)));
  const float angle = std::acos(cosine);
  const float sine = std::sin(angle);
  return Sum(Scaled(a, std::sin((1.0f - t) * angle) / sine), Scaled(b, std::sin(t * angle) / sine));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
  return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float length = std::sqrt(Dot(q, q));
  if (length <= detail::kShortestDirection) return identity();
  return Scaled(q, 1.0f / length);
}

Vector3 Quaternion::eulerAngles() const {
  // With half angles X, Y, Z of Euler(x, y, z): w+x and y-z are (cos X + sin X) times the cosine and sine of
  // Y-Z, w-x and y+z are (cos X - sin X) times those of Y+Z. Unlike asin of a matrix element, this stays
  // accurate right up to the poles, and it needs no normalising.
  const float plus = std::hypot(w + x, y - z);
  const float minus = std::hypot(w - x, y + z);
  const float length = std::hypot(plus, minus);
  if (length == 0.0f) return Vector3::zero();
  const float yawPlusRoll = 2.0f * std::atan2(y + z, w - x);
  const float yawMinusRoll = 2.0f * std::atan2(y - z, w + x);
  if (minus <= kPoleFraction * length) return {90.0f, WrapDegrees(yawMinusRoll), 0.0f};
  if (plus <= kPoleFraction * length) return {270.0f, WrapDegrees(yawPlusRoll), 0.0f};
  const float pitch = 2.0f * std::atan2(plus, minus) - Mathf::PI * 0.5f;
  return {WrapDegrees(pitch), WrapDegrees((yawPlusRoll + yawMinusRoll) * 0.5f),
          WrapDegrees((yawPlusRoll - yawMinusRoll) * 0.5f)};
}

Quaternion Quaternion::normalized() const { return Normalize(*this); }

void Quaternion::Normalize() { *this = Normalize(*this); }

std::string Quaternion::ToString() const { return detail::FormatComponents({x, y, z, w}); }

}  // namespace engine
