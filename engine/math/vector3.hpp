#pragma once
// A 3D vector of floats: positions, directions, velocities, scales. The
// engine's axes are left-handed: x right, y up, z forward.

#include <string>

#include "engine/math/mathf.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  constexpr Vector3(float x, float y) : x(x), y(y) {}
  // z is 0.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}
  // Drops z.
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Components by index, 0..2 for x, y, z; any other index throws IndexError.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const;
  // This vector scaled to length 1, or zero when its length is 0.00001 or less.
  Vector3 normalized() const;
  void Normalize();
  std::string ToString() const;

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The usual component formula; in left-handed axes Cross(up, forward) is right.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // The unsigned angle in degrees, 0..180; 0 when either vector is no direction (see normalized).
  static float Angle(Vector3 from, Vector3 to);
  // Steps from current towards target by at most maxDistanceDelta, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // The part of vector along onNormal; zero when onNormal is no direction.
  static Vector3 Project(Vector3 vector, Vector3 onNormal);

  constexpr Vector3& operator+=(Vector3 other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
  }
  constexpr Vector3& operator*=(float factor) {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
  }
  constexpr Vector3& operator/=(float divisor) {
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return *this;
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
  friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float factor) { return v *= factor; }
  friend constexpr Vector3 operator*(float factor, Vector3 v) { return v *= factor; }
  friend constexpr Vector3 operator/(Vector3 v, float divisor) { return v /= divisor; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

}  // namespace engine
