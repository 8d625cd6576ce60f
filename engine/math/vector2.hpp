#pragma once
// A 2D vector of floats: screen positions, GUI sizes, texture coordinates.

#include <string>

#include "engine/math/mathf.hpp"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Components by index, 0 for x and 1 for y; any other index throws IndexError.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const;
  // This vector scaled to length 1, or zero when its length is 0.00001 or less.
  Vector2 normalized() const;
  void Normalize();
  std::string ToString() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // The unsigned angle in degrees, 0..180; 0 when either vector is no direction (see normalized).
  static float Angle(Vector2 from, Vector2 to);
  // Steps from current towards target by at most maxDistanceDelta, never past it.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // The part of vector along onNormal; zero when onNormal is no direction.
  static Vector2 Project(Vector2 vector, Vector2 onNormal);

  constexpr Vector2& operator+=(Vector2 other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  constexpr Vector2& operator*=(float factor) {
    x *= factor;
    y *= factor;
    return *this;
  }
  constexpr Vector2& operator/=(float divisor) {
    x /= divisor;
    y /= divisor;
    return *this;
  }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
  friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float factor) { return v *= factor; }
  friend constexpr Vector2 operator*(float factor, Vector2 v) { return v *= factor; }
  friend constexpr Vector2 operator/(Vector2 v, float divisor) { return v /= divisor; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

}  // namespace engine
