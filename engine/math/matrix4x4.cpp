/*
 * Builds and combines 4x4 transforms that multiply column vectors, with the translation in column
 * 3. TRS starts from Rotate and adds scale and position, and Translate and Scale are TRS with
 * neutral values for the rest. Ortho and Perspective make projections that look down negative z
 * and map the view volume to -1..1. Points go through MultiplyPoint or MultiplyPoint3x4,
 * directions through MultiplyVector. Public indexing checks its range, while the maths inside uses
 * At directly.
 */
#include "engine/math/matrix4x4.hpp"

#include <cmath>
#include <string>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

void CheckElement(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) {
    throw IndexError("Matrix4x4 element (" + std::to_string(row) + ", " + std::to_string(column) +
                     ") is outside 0..3");
  }
}

}  // namespace

// Scaling the columns of the rotation makes scale act first, then rotation, then translation. With
// position (5, 0, 0), no rotation and scale 2, the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 m = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) *= scale.x;
    m.At(row, 1) *= scale.y;
    m.At(row, 2) *= scale.z;
  }
  m.At(0, 3) = position.x;
  m.At(1, 3) = position.y;
  m.At(2, 3) = position.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }

// Expects a unit quaternion, since nothing is normalised here; another length would distort as
// well as turn. A quarter turn about z has z and w near 0.7071, so zz and wz are 0.5 and the x
// axis lands on y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 m = identity();
  m.At(0, 0) = 1.0f - 2.0f * (yy + zz);
  m.At(0, 1) = 2.0f * (xy - wz);
  m.At(0, 2) = 2.0f * (xz + wy);
  m.At(1, 0) = 2.0f * (xy + wz);
  m.At(1, 1) = 1.0f - 2.0f * (xx + zz);
  m.At(1, 2) = 2.0f * (yz - wx);
  m.At(2, 0) = 2.0f * (xz - wy);
  m.At(2, 1) = 2.0f * (yz + wx);
  m.At(2, 2) = 1.0f - 2.0f * (xx + yy);
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 factors) { return TRS(Vector3::zero(), Quaternion::identity(), factors); }

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Equal bounds would divide by zero below. Swapped bounds are accepted and mirror that axis.
  if (left == right || bottom == top || zNear == zFar) {
    throw ArgumentError("Matrix4x4.Ortho: the view volume is empty");
  }
  Matrix4x4 m = identity();
  m.At(0, 0) = 2.0f / (right - left);
  m.At(1, 1) = 2.0f / (top - bottom);
  m.At(2, 2) = -2.0f / (zFar - zNear);
  // The offset centres the range: for left 0 and right 480 the scale is 1/240 and the offset -1,
  // so x 0 maps to -1 and x 480 to 1.
  m.At(0, 3) = -(right + left) / (right - left);
  m.At(1, 3) = -(top + bottom) / (top - bottom);
  m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // The negated test rejects a NaN angle as well.
  if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f)) {
    throw ArgumentError("Matrix4x4.Perspective: field of view " + std::to_string(fovYDegrees) +
                        " is outside (0, 180) degrees");
  }
  if (aspect == 0.0f || zNear == zFar) throw ArgumentError("Matrix4x4.Perspective: the view volume is empty");
  // Half the angle sets the scale: 90 degrees gives tan 45 = 1 and so focal 1, and a narrower view
  // gives a larger value that magnifies.
  const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 m;
  m.At(0, 0) = focal / aspect;
  m.At(1, 1) = focal;
  // These two terms fix the depth range after the divide by w. With near 1 and far 3 they are -2
  // and -3, so z -1 gives -1 / 1 = -1 and z -3 gives 3 / 3 = 1.
  m.At(2, 2) = (zFar + zNear) / (zNear - zFar);
  m.At(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Feeds -z into w, so the divide in MultiplyPoint makes distant points draw together.
  m.At(3, 2) = -1.0f;
  return m;
}

float& Matrix4x4::operator()(int row, int column) {
  CheckElement(row, column);
  return At(row, column);
}

float Matrix4x4::operator()(int row, int column) const {
  CheckElement(row, column);
  return At(row, column);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  // Needed for projections, where w varies with the point. When the bottom row is 0, 0, 0, 1, w is
  // 1 and MultiplyPoint3x4 gives the same result without the divide.
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  return MultiplyPoint3x4(p) / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Column 3 is left out, so translation has no effect on a direction. Scale still does, so a unit
// vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Laplace expansion along the top two rows: each cofactor is a sum of products of a 2x2 minor of rows 0-1
  // (s) and one of rows 2-3 (c).
  const float s0 = At(0, 0) * At(1, 1) - At(1, 0) * At(0, 1);
  // The numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in the same order for
  // s and c.
  const float s1 = At(0, 0) * At(1, 2) - At(1, 0) * At(0, 2);
  const float s2 = At(0, 0) * At(1, 3) - At(1, 0) * At(0, 3);
  const float s3 = At(0, 1) * At(1, 2) - At(1, 1) * At(0, 2);
  const float s4 = At(0, 1) * At(1, 3) - At(1, 1) * At(0, 3);
  const float s5 = At(0, 2) * At(1, 3) - At(1, 2) * At(0, 3);
  const float c0 = At(2, 0) * At(3, 1) - At(3, 0) * At(2, 1);
  const float c1 = At(2, 0) * At(3, 2) - At(3, 0) * At(2, 2);
  const float c2 = At(2, 0) * At(3, 3) - At(3, 0) * At(2, 3);
  const float c3 = At(2, 1) * At(3, 2) - At(3, 1) * At(2, 2);
  const float c4 = At(2, 1) * At(3, 3) - At(3, 1) * At(2, 3);
  const float c5 = At(2, 2) * At(3, 3) - At(3, 2) * At(2, 3);
  // Each s meets the c of the two columns it does not use, such as s0 (01) with c5 (23). The signs
  // belong to those pairings.
  const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  const float scale = 1.0f / determinant;
  // A matrix without a usable inverse gives the zero matrix instead of an exception. The isfinite
  // test also catches a determinant too small to invert: a uniform scale of 1e-13 gives about
  // 1e-39, whose reciprocal overflows a float.
  if (determinant == 0.0f || !std::isfinite(scale)) return zero();

  Matrix4x4 m;
  // Each entry is the cofactor of the mirrored position, times 1 / determinant. The first two
  // columns use the c minors and the last two the s minors.
  m.At(0, 0) = (At(1, 1) * c5 - At(1, 2) * c4 + At(1, 3) * c3) * scale;
  m.At(0, 1) = (-At(0, 1) * c5 + At(0, 2) * c4 - At(0, 3) * c3) * scale;
  m.At(0, 2) = (At(3, 1) * s5 - At(3, 2) * s4 + At(3, 3) * s3) * scale;
  m.At(0, 3) = (-At(2, 1) * s5 + At(2, 2) * s4 - At(2, 3) * s3) * scale;
  m.At(1, 0) = (-At(1, 0) * c5 + At(1, 2) * c2 - At(1, 3) * c1) * scale;
  m.At(1, 1) = (At(0, 0) * c5 - At(0, 2) * c2 + At(0, 3) * c1) * scale;
  m.At(1, 2) = (-At(3, 0) * s5 + At(3, 2) * s2 - At(3, 3) * s1) * scale;
  m.At(1, 3) = (At(2, 0) * s5 - At(2, 2) * s2 + At(2, 3) * s1) * scale;
  m.At(2, 0) = (At(1, 0) * c4 - At(1, 1) * c2 + At(1, 3) * c0) * scale;
  m.At(2, 1) = (-At(0, 0) * c4 + At(0, 1) * c2 - At(0, 3) * c0) * scale;
  m.At(2, 2) = (At(3, 0) * s4 - At(3, 1) * s2 + At(3, 3) * s0) * scale;
  m.At(2, 3) = (-At(2, 0) * s4 + At(2, 1) * s2 - At(2, 3) * s0) * scale;
  m.At(3, 0) = (-At(1, 0) * c3 + At(1, 1) * c1 - At(1, 2) * c0) * scale;
  m.At(3, 1) = (At(0, 0) * c3 - At(0, 1) * c1 + At(0, 2) * c0) * scale;
  m.At(3, 2) = (-At(3, 0) * s3 + At(3, 1) * s1 - At(3, 2) * s0) * scale;
  m.At(3, 3) = (At(2, 0) * s3 - At(2, 1) * s1 + At(2, 2) * s0) * scale;
  return m;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) m.At(column, row) = At(row, column);
  }
  return m;
}

// In a * b the right-hand matrix acts on a point first. The sums go into a separate matrix, so a
// and b may be the same object.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      m.At(row, column) = sum;
    }
  }
  return m;
}

}  // namespace engine
