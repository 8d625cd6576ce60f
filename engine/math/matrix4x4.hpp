#pragma once
// A 4x4 float matrix for transforms and projections, stored column by column
// (the OpenGL layout, so data() uploads as is). Points are columns: M * p.

#include <array>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Matrix4x4 {
 public:
  // All zero.
  constexpr Matrix4x4() = default;

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 m;
    for (int i = 0; i < 4; ++i) m.elements_[i * 5] = 1.0f;
    return m;
  }

  // Scales, then rotates, then moves: what a transform does to its local points.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 factors);
  // The OpenGL projections: view space looks along -z, and the view volume maps to -1..1 on every axis
  // (near to -1, far to +1). Empty ranges, a zero aspect or a field of view outside (0, 180) degrees throw
  // ArgumentError.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

  // Elements by row and column, each 0..3; other indices throw IndexError.
  float& operator()(int row, int column);
  float operator()(int row, int column) const;

  // p as a point (w = 1), divided by the resulting w, as projections need.
  Vector3 MultiplyPoint(Vector3 point) const;
  // p as a point of an affine transform: the bottom row is taken as (0, 0, 0, 1).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // v as a direction (w = 0): no translation.
  Vector3 MultiplyVector(Vector3 vector) const;

  // The general inverse; a singular matrix gives zero().
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

  const float* data() const { return elements_.data(); }
  float* data() { return elements_.data(); }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;

 private:
  // Unchecked access for the operations above, which only use valid indices.
  constexpr float& At(int row, int column) { return elements_[column * 4 + row]; }
  constexpr float At(int row, int column) const { return elements_[column * 4 + row]; }

  std::array<float, 16> elements_{};
};

}  // namespace engine
