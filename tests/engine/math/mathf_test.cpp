/*
 * Pins down the edge behaviour of the scalar maths helpers: ties in rounding, checked conversion
 * to int, signed zero, wrapping, clamped interpolation and relative comparison. The tests feed
 * literal inputs to static functions and share no state, so their order does not matter. Many
 * results are compared exactly, so a change in rounding alone can fail a test.
 */
#include "engine/math/mathf.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/errors.hpp"

namespace {

using engine::Mathf;
using engine::OverflowError;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundGoesHalfToEven) {
  struct Case {
    float value;
    float expected;
  };
  // The neighbours of 2.5 show that only a true tie goes to even. 8388609 is 2^23 + 1, where
  // floats are one apart: adding 0.5 and flooring would give 8388610.
  for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0},
                       Case{-1.5f, -2}, Case{-2.5f, -2}, Case{2.4999998f, 2}, Case{2.5000002f, 3},
                       Case{-2.5000002f, -3}, Case{8388609.0f, 8388609.0f}, Case{1e20f, 1e20f}}) {
    EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
    // 1e20 does not fit an int, so casting the expected value would be undefined; the next test
    // covers that input.
    if (std::fabs(c.expected) < 1e9f) {
      EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected));
    }
  }
  EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
  EXPECT_EQ(Mathf::Round(Mathf::Infinity), Mathf::Infinity);
}

TEST(Mathf, ToIntConversionsAreChecked) {
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(2147483520.0f), 2147483520);  // the largest float below 2^31
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
  EXPECT_THROW(Mathf::FloorToInt(2147483648.0f), OverflowError);
  // Floats are 256 apart just beyond -2^31, so this is the first one below INT_MIN.
  EXPECT_THROW(Mathf::CeilToInt(-2147483904.0f), OverflowError);
  for (float bad : {kNaN, Mathf::Infinity, Mathf::NegativeInfinity, 1e20f}) {
    EXPECT_THROW(Mathf::RoundToInt(bad), OverflowError) << bad;
    EXPECT_THROW(Mathf::CeilToInt(bad), OverflowError) << bad;
    EXPECT_THROW(Mathf::FloorToInt(bad), OverflowError) << bad;
  }
  // Negating INT_MIN would need 2^31, one more than INT_MAX.
  EXPECT_THROW(Mathf::Abs(INT_MIN), OverflowError);
  EXPECT_EQ(Mathf::Abs(INT_MIN + 1), INT_MAX);
}

TEST(Mathf, SignAndAbsAtZero) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
  // -0.0f compares equal to 0.0f, so only the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
}

TEST(Mathf, WrappingFunctions) {
  struct Case {
    float value;
    float expected;
  };
  // PingPong(5, 2) has period 4, so 5 acts as 1, while 3 folds back to 4 - 3 = 1. DeltaAngle(10,
  // 350) is 340 less a full turn, -20. A half turn comes out as +180 from either side.
  for (const Case c :
       {Case{Mathf::Repeat(370, 360), 10}, Case{Mathf::Repeat(-10, 360), 350},
        Case{Mathf::Repeat(720, 360), 0}, Case{Mathf::Repeat(5, 0), 0}, Case{Mathf::Repeat(5, -2), 0},
        Case{Mathf::PingPong(3, 2), 1}, Case{Mathf::PingPong(5, 2), 1}, Case{Mathf::PingPong(-1, 2), 1},
        Case{Mathf::PingPong(4, 2), 0}, Case{Mathf::PingPong(1, 0), 0}, Case{Mathf::DeltaAngle(10, 350), -20},
        Case{Mathf::DeltaAngle(350, 10), 20}, Case{Mathf::DeltaAngle(0, 180), 180},
        Case{Mathf::DeltaAngle(0, -180), 180}, Case{Mathf::DeltaAngle(0, 540), 180},
        Case{Mathf::DeltaAngle(-1e-7f, 0), 1e-7f}}) {
    EXPECT_NEAR(c.value, c.expected, 1e-4f);
  }
}

TEST(Mathf, InterpolationClampsAndHandlesEmptyRanges) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
  EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
  EXPECT_EQ(Mathf::MoveTowards(5, -5, 20), -5.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 5.0f), 0.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  // 1e-40 is still about 70000 times Epsilon, so a fixed tolerance such as 1e-6 would fail here.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(Mathf, Constants) {
  EXPECT_EQ(Mathf::PI, 3.1415927f);
  EXPECT_NEAR(Mathf::Deg2Rad * Mathf::Rad2Deg, 1.0f, 1e-7f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Halving gives zero, so Epsilon is the smallest positive subnormal float, not the gap between 1
  // and the next float.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
  EXPECT_NEAR(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Atan2(1, -1), 0.75f * Mathf::PI, 1e-6f);
}

}  // namespace
