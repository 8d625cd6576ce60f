/*
 * Tests the two- and three-component vectors side by side, since they share the same rules for
 * short, zero and out-of-range input. Lengths under a small threshold count as zero, which keeps
 * division by almost nothing out of normalizing and projecting. Plane results are widened to
 * Vector3 where a tolerance is needed, so that one matcher serves both types. Exact comparisons
 * mark results that must hit the target or the zero vector precisely.
 */
#include "engine/math/vector3.hpp"

#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "engine/math/vector2.hpp"
#include "tests/engine/math/math_matchers.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using math_testing::Near;

TEST(MathVector, NormalizingNeedsALengthAboveTheThreshold) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // The threshold lies between 0.9e-5 and 1.1e-5 and applies to the length, not to single
  // components: three of 0.5e-5 give about 0.87e-5, still too short. Squaring 1e30 overflows a
  // float, so the length needs a wider type or scaling.
  for (const Case c : {Case{{3, 0, 4}, {0.6f, 0, 0.8f}}, Case{{0, 1.1e-5f, 0}, {0, 1, 0}},
                       Case{{0, 0.9e-5f, 0}, {0, 0, 0}}, Case{{0.5e-5f, 0.5e-5f, 0.5e-5f}, {0, 0, 0}},
                       Case{{0, 0, 0}, {0, 0, 0}}, Case{{-1e30f, 0, 0}, {-1, 0, 0}}}) {
    EXPECT_TRUE(Near(c.in.normalized(), c.expected)) << c.in.ToString();
    Vector3 inPlace = c.in;
    inPlace.Normalize();
    // The in-place and copying forms must agree to the last bit.
    EXPECT_EQ(inPlace, c.in.normalized());
  }
  struct FlatCase {
    Vector2 in;
    Vector2 expected;
  };
  for (const FlatCase c : {FlatCase{{-3, 4}, {-0.6f, 0.8f}}, FlatCase{{1.1e-5f, 0}, {1, 0}},
                           FlatCase{{0.6e-5f, 0.6e-5f}, {0, 0}}, FlatCase{{0, 0}, {0, 0}}}) {
    EXPECT_TRUE(Near(Vector3(c.in.normalized()), Vector3(c.expected))) << c.in.ToString();
    Vector2 inPlace = c.in;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, c.in.normalized());
  }
}

TEST(MathVector, CrossFollowsTheLeftHandedAxes) {
  // Up, forward, right is one cycle; the next two lines step through it, and swapping the
  // arguments would negate the result.
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(MathVector, IndexingReachesEachComponentOnly) {
  Vector3 v(1, 2, 3);
  v[2] = 7;
  EXPECT_EQ(v, Vector3(1, 2, 7));
  // The cast reaches the const overload.
  EXPECT_EQ(static_cast<const Vector3&>(v)[0], 1.0f);
  Vector2 w(4, 5);
  w[1] = 6;
  EXPECT_EQ(w, Vector2(4, 6));
  for (int bad : {-1, 3, 100}) EXPECT_THROW(v[bad], engine::IndexError) << bad;
  EXPECT_THROW(w[2], engine::IndexError);
}

TEST(MathVector, AnglesInDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), {0, 5, 0}), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 1}, {0, 3}), 45.0f);
  const Vector3 v(0.3f, 0.7f, 0.1f);
  // Rounding pushes the cosine of parallel vectors past 1; that must not give NaN.
  EXPECT_EQ(Vector3::Angle(v, v * 3.0f), 0.0f);
  // A zero vector has no angle, so 0 is returned instead of the NaN from 0 / 0.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(MathVector, MoveTowardsStopsAtTheTarget) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
  // The distance is 5 and the step 6, so the target itself is returned, with no overshoot or
  // rounding.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 6), Vector3(0, 3, 4));
  // With no distance left, dividing by it would give NaN.
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
  EXPECT_TRUE(Near(Vector3(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f)), {1.5f, 2, 0}));
}

TEST(MathVector, ProjectOntoADirection) {
  // The dot product is 10 and the squared length 4, so the result is 2.5 * (0, 0, 2); the length
  // of the second vector cancels out.
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 0, 2}), {0, 0, 5}));
  EXPECT_TRUE(Near(Vector3::Project({1, 0, 0}, {1, 1, 0}), {0.5f, 0.5f, 0}));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector2::Project({3, 4}, {0, 1e-6f}), Vector2::zero());
  EXPECT_EQ(Vector2::Project({3, 4}, {2, 0}), Vector2(3, 0));
}

TEST(MathVector, LerpClampsWhereUnclampedExtrapolates) {
  const Vector3 a(1, 2, 3);
  const Vector3 b(3, 2, -1);
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -2), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2, 2, 1));
  // a + 2 * (b - a) is (1 + 4, 2 + 0, 3 - 8).
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(5, 2, -5));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3), Vector2(2, 4));
  static_assert(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f) == Vector3(1, 2, 3));
}

TEST(MathVector, ConversionsAndDebugText) {
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  // -0.04 rounds to zero and must lose its minus sign.
  EXPECT_EQ(Vector3(1, -2.26f, -0.04f).ToString(), "(1.0, -2.3, 0.0)");
  // As a float, 0.05 is slightly above 0.05, so it rounds up to 0.1.
  EXPECT_EQ(Vector3(1e6f, 0.05f, -7).ToString(), "(1000000.0, 0.1, -7.0)");
  EXPECT_EQ(Vector2(0.5f, 2).ToString(), "(0.5, 2.0)");
}

}  // namespace
