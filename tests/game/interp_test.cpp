/*
 * Holds the `Interp` functions to fixed results. Functions taking three floats share one
 * signature, so a single table of function pointers drives them through one loop; the bounce,
 * nearest-point and comparison functions have tests of their own. Many inputs lie outside the
 * usual range or on a boundary, because what happens there is part of the behaviour being kept.
 */
#include "game/interp.hpp"

#include <cmath>

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

// `a`, `b` and `t` are passed in that order whatever they mean to the function: `SmoothStep` takes
// the value first and then its two edges, so {5, 0, 10} gives 0.5. A tolerance of 0 demands an
// exact match.
struct EaseCase {
  const char* name;
  float (*ease)(float, float, float);
  float a, b, t;
  float expected;
  float tolerance;
};

TEST(Interp, EasingsHitTheirKnownValues) {
  const EaseCase cases[] = {
      {"smooth half", Interp::SmoothLerp, 0, 10, 0.5f, 5.0f, 0},
      // The ease is limited, not t: past 1 it falls back, below 0 it rises.
      {"smooth past the end", Interp::SmoothLerp, 0, 10, 1.5f, 0.0f, 0},
      {"smooth before the start", Interp::SmoothLerp, 0, 10, -0.5f, 10.0f, 0},
      {"smooth 1.2", Interp::SmoothLerp, 0, 10, 1.2f, 8.64f, 1e-4f},
      {"sin at 2", Interp::SinLerp, 0, 10, 2.0f, 0.0f, 1e-5f},
      {"cos at 2", Interp::CosLerp, 0, 10, 2.0f, 10.0f, 0},
      {"sin half", Interp::SinLerp, 0, 10, 0.5f, 7.071068f, 1e-5f},
      {"cos half", Interp::CosLerp, 0, 10, 0.5f, 2.928932f, 1e-5f},
      {"overshoot half", Interp::Overshoot, 0, 1, 0.5f, 1.051f, 1e-3f},
      {"overshoot quarter", Interp::Overshoot, 0, 1, 0.25f, 0.663f, 1e-3f},
      {"overshoot three quarters", Interp::Overshoot, 0, 1, 0.75f, 0.986f, 1e-3f},
      {"overshoot before", Interp::Overshoot, 3, 7, -1.0f, 3.0f, 0},
      {"overshoot after", Interp::Overshoot, 3, 7, 2.0f, 7.0f, 0},
      {"lerp unlimited", Interp::Lerp, 0, 10, 2.0f, 20.0f, 0},
      {"smooth step middle", Interp::SmoothStep, 5, 0, 10, 0.5f, 0},
      {"smooth step below", Interp::SmoothStep, -3, 0, 10, 0.0f, 0},
      {"smooth step above", Interp::SmoothStep, 12, 0, 10, 1.0f, 0},
      {"angle across zero", Interp::AngleLerp, 350, 10, 0.5f, 360.0f, 0},
      {"angle back across zero", Interp::AngleLerp, 10, 350, 0.5f, 0.0f, 0},
      {"angle of exactly 180 goes direct", Interp::AngleLerp, 0, 180, 0.5f, 90.0f, 0},
      {"angle not wrapped", Interp::AngleLerp, 350, 10, 1.0f, 370.0f, 0},
      {"angle the short way round", Interp::AngleLerp, 0, 181, 1.0f, -179.0f, 0},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(c.ease(c.a, c.b, c.t), c.expected, c.tolerance) << c.name;
  }
}

TEST(Interp, BounceUsesTheGivenConstantNotTwoPi) {
  EXPECT_EQ(Interp::Bounce(1.0f), 0.0f);
  EXPECT_NEAR(Interp::Bounce(0.0f), 0.0031851f, 1e-6f);
  EXPECT_NEAR(Interp::Bounce(0.5f), 0.49999f, 1e-4f);
}

// The line has no ends, so x = 15 stays 15, while the segment stops at its end, 10.
TEST(Interp, NearestPointsOnLineAndSegment) {
  const Vector3 start(0, 0, 0);
  const Vector3 end(10, 0, 0);
  EXPECT_EQ(Interp::NearestPointOnLine(start, end, {15, 5, 0}), Vector3(15, 0, 0));
  EXPECT_EQ(Interp::NearestPointOnSegment(start, end, {15, 5, 0}), Vector3(10, 0, 0));
  EXPECT_EQ(Interp::NearestPointOnLine(start, end, {-4, 3, 0}), Vector3(-4, 0, 0));
  EXPECT_EQ(Interp::NearestPointOnSegment(start, end, {-4, 3, 0}), Vector3(0, 0, 0));
  // A line of zero length has no direction, and the result is NaN, not the start point.
  EXPECT_TRUE(std::isnan(Interp::NearestPointOnLine(start, start, {1, 1, 1}).x));
}

// The differences, 0.5 and the 3-4-5 distance 5, equal the tolerance exactly, which must not count
// as near.
TEST(Interp, ApproximateComparisonIsStrict) {
  EXPECT_FALSE(Interp::Approx(1.0f, 1.5f, 0.5f));
  EXPECT_TRUE(Interp::Approx(1.0f, 1.25f, 0.5f));
  EXPECT_FALSE(Interp::ApproxVector({0, 0, 0}, {3, 4, 0}, 5.0f));
  EXPECT_TRUE(Interp::ApproxVector({0, 0, 0}, {3, 4, 0}, 5.01f));
  EXPECT_TRUE(std::isnan(Interp::SmoothStep(1.0f, 2.0f, 2.0f)));
}

}  // namespace
