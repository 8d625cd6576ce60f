/*
 * Checks 4x4 matrices by what they do to points, mostly against an independent calculation or a
 * hand-worked result. Transforms are compared with direct scale, rotate and translate steps, then
 * undone through the inverse. Projections are probed at the corners and middle of the volume they
 * map to the -1 to 1 cube. The rest fixes the storage order, the index checks and the results for
 * singular or empty input.
 */
#include "engine/math/matrix4x4.hpp"

#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "tests/engine/math/math_matchers.hpp"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using math_testing::Near;

struct Placement {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// From no change at all to uniform scale, uneven scale with a mixed rotation, and a mirroring
// negative scale.
const Placement kPlacements[] = {
    {Vector3::zero(), Quaternion::identity(), Vector3::one()},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}},
    {{-4, 0.5f, 10}, Quaternion::Euler(30, -60, 15), {1, 3, 0.5f}},
    {{0, -7, 2}, Quaternion::Euler(90, 0, 0), {-1, 1, 1}},
};

TEST(MathMatrix4x4, TrsPlacesLocalPointsLikeATransform) {
  const Vector3 local(0.5f, -1, 2);
  for (const Placement& p : kPlacements) {
    const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
    const Vector3 world = p.position + p.rotation * Vector3::Scale(p.scale, local);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(local), world));
    EXPECT_TRUE(Near(m.MultiplyPoint(local), world));
    // A vector is a direction, so the position must not be added.
    EXPECT_TRUE(Near(m.MultiplyVector(local), p.rotation * Vector3::Scale(p.scale, local)));
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(world), local, 1e-4f));
    const Matrix4x4 composed =
        Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(p.rotation) * Matrix4x4::Scale(p.scale);
    EXPECT_TRUE(Near(composed.MultiplyPoint(local), world));
  }
}

TEST(MathMatrix4x4, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
  // Element (row, column) sits at column * 4 + row: (0, 3) is index 12, and (3, 0) below is index
  // 3.
  EXPECT_EQ(m(0, 3), 1.0f);
  EXPECT_EQ(m.data()[12], 1.0f);
  EXPECT_EQ(m.data()[13], 2.0f);
  EXPECT_EQ(m.data()[14], 3.0f);
  m(3, 0) = 9;
  EXPECT_EQ(m.data()[3], 9.0f);
  EXPECT_EQ(m.transpose()(0, 3), 9.0f);
  EXPECT_EQ(m.transpose().transpose(), m);
  EXPECT_THROW(m(4, 0), engine::IndexError);
  // The cast selects the const overload, which has to check its indices too.
  EXPECT_THROW(static_cast<const Matrix4x4&>(m)(0, -1), engine::IndexError);
}

TEST(MathMatrix4x4, InverseOfAGeneralMatrix) {
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  const Matrix4x4 view = Matrix4x4::TRS({3, -2, 8}, Quaternion::Euler(10, 20, 30), {1, 1, 1}).inverse();
  // The perspective factor makes the bottom row differ from 0, 0, 0, 1, so an inverse that assumes
  // a plain rotate, scale and move matrix would fail here.
  const Matrix4x4 viewProjection = projection * view;
  const Matrix4x4 product = viewProjection * viewProjection.inverse();
  const Matrix4x4 identity = Matrix4x4::identity();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(product(row, column), identity(row, column), 1e-4f) << row << ", " << column;
    }
  }
  EXPECT_EQ(Matrix4x4::identity().inverse(), Matrix4x4::identity());
}

TEST(MathMatrix4x4, SingularMatrixInvertsToZero) {
  // Row 1 becomes a copy of row 0, so the determinant is zero although no row or column is all
  // zeros in the way a flat scale makes one.
  Matrix4x4 repeatedRow = Matrix4x4::identity();
  repeatedRow(1, 0) = 1;
  repeatedRow(1, 1) = 0;
  for (const Matrix4x4& singular : {Matrix4x4::Scale({1, 0, 1}), Matrix4x4::zero(), repeatedRow}) {
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
  }
}

TEST(MathMatrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
  // The view looks down -z. Half of 90 degrees has tangent 1, so at distance 1 the view is 1 high
  // and, with aspect 2, 2 wide from the centre; at distance 100 it is 100 and 200. MultiplyPoint
  // divides by w, which the last row makes equal to -z.
  const Matrix4x4 m = Matrix4x4::Perspective(90, 2, 1, 100);
  EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, -100}), {0, 0, 1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({-200, 100, -100}), {-1, 1, 1}, 1e-4f));
  EXPECT_EQ(m(3, 2), -1.0f);
  EXPECT_EQ(m(3, 3), 0.0f);
}

TEST(MathMatrix4x4, OrthoMapsTheBoxToClipSpace) {
  const Matrix4x4 m = Matrix4x4::Ortho(0, 480, 0, 320, 0.5f, 10);
  EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, -0.5f}), {-1, -1, -1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({480, 320, -10}), {1, 1, 1}));
  // 240 is halfway across, 80 is a quarter of the way up (-1 + 2 * 0.25 = -0.5), and 5.25 is
  // midway between 0.5 and 10.
  EXPECT_TRUE(Near(m.MultiplyPoint({240, 80, -5.25f}), {0, -0.5f, 0}));
}

TEST(MathMatrix4x4, EmptyProjectionsAreRejected) {
  using engine::ArgumentError;
  EXPECT_THROW(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), ArgumentError);
  EXPECT_THROW(Matrix4x4::Ortho(0, 1, 2, 2, 0, 1), ArgumentError);
  EXPECT_THROW(Matrix4x4::Ortho(0, 1, 0, 1, 3, 3), ArgumentError);
  // The field of view must lie strictly between 0 and 180 degrees.
  for (float fov : {0.0f, 180.0f, -10.0f}) EXPECT_THROW(Matrix4x4::Perspective(fov, 1, 1, 10), ArgumentError);
  EXPECT_THROW(Matrix4x4::Perspective(60, 0, 1, 10), ArgumentError);
  EXPECT_THROW(Matrix4x4::Perspective(60, 1, 5, 5), ArgumentError);
}

}  // namespace
