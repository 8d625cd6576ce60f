#pragma once
// A rotation as a quaternion (x, y, z, w). Angles are degrees. Positive turns
// follow the left-handed axes: about +y forward (+z) turns towards right
// (+x), about +x forward turns down, about +z right turns up. Components stay
// as written; only the operations that say so normalise.

#include <string>

#include "engine/math/vector3.hpp"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // The identity, so a rotation that is never set means "not turned".
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Turns z degrees about forward, then x about right, then y about up:
  // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees);
  // The turn of `degrees` about axis; a zero axis gives identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The rotation that points +z along forward with +y as close to up as it can be. A zero forward gives
  // identity. When forward is parallel to up (or up is zero) the result is the smallest turn that takes
  // +z to forward: looking straight down gives Euler(90, 0, 0), whose up is +z; straight up gives
  // Euler(-90, 0, 0), whose up is -z; looking back gives Euler(0, 180, 0).
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // The opposite turn: the conjugate, which is the exact inverse of a unit quaternion.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle in degrees (0..180) of the turn that takes a to b.
  static float Angle(Quaternion a, Quaternion b);
  // Interpolations along the shorter way, t clamped to 0..1; both give unit quaternions.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // q scaled to length 1; identity when its length is 0.00001 or less.
  static Quaternion Normalize(Quaternion q);

  // The Euler angles of this rotation in degrees, each in [0, 360), in the order of Euler(). At a pitch
  // of +-90 degrees only the sum or difference of the other two is defined; z is then 0.
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  void Normalize();
  std::string ToString() const;

  // (a * b) turns by b first, then by a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // v turned by q (q v q^-1 for a unit q).
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis(q.x, q.y, q.z);
    const Vector3 twice = Vector3::Cross(axis, v) * 2.0f;
    return v + twice * q.w + Vector3::Cross(axis, twice);
  }
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

}  // namespace engine
