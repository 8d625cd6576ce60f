// Curves between keyframes: straight or eased, held beyond their ends.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_curve.hpp"
#include "engine/core/errors.hpp"

namespace animation_test {
namespace {

using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::Keyframe;

TEST(AnimationCurve, LinearJoinsKeysByStraightLinesAndHoldsTheEnds) {
  const AnimationCurve curve({{0.0f, -1.5f}, {2.0f, 1.5f}, {3.0f, 0.5f}});
  struct Case {
    float time;
    float value;
  };
  for (const Case c : {Case{-1.0f, -1.5f}, Case{0.0f, -1.5f}, Case{0.5f, -0.75f}, Case{1.0f, 0.0f},
                       Case{2.0f, 1.5f}, Case{2.5f, 1.0f}, Case{3.0f, 0.5f}, Case{9.0f, 0.5f}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
  }
  EXPECT_FLOAT_EQ(AnimationCurve({{1.0f, 4.0f}}).Evaluate(0.0f), 4.0f);
}

TEST(AnimationCurve, SmoothPassesThroughItsKeysEasingInAndOut) {
  const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 3.0f}}, CurveInterpolation::Smooth);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 3.0f);
  // Flat at the first key: well below the straight line just after it.
  EXPECT_LT(curve.Evaluate(0.1f), 0.05f);
  // At an inner key the slope is the neighbours' slope, (3 - 0) / 2.
  const float slope = (curve.Evaluate(1.001f) - curve.Evaluate(0.999f)) / 0.002f;
  EXPECT_NEAR(slope, 1.5f, 0.01f);
  // Two keys ease symmetrically: half way at the middle.
  EXPECT_FLOAT_EQ(AnimationCurve({{0.0f, 2.0f}, {4.0f, 6.0f}}, CurveInterpolation::Smooth).Evaluate(2.0f),
                  4.0f);
}

TEST(AnimationCurve, RefusesKeysThatDoNotMakeACurve) {
  const float nan = std::nanf("");
  for (const std::vector<Keyframe>& keys : std::vector<std::vector<Keyframe>>{
           {}, {{1.0f, 0.0f}, {1.0f, 2.0f}}, {{2.0f, 0.0f}, {1.0f, 2.0f}}, {{0.0f, nan}}, {{nan, 0.0f}}}) {
    EXPECT_THROW(AnimationCurve{keys}, engine::ArgumentError) << keys.size() << " keys";
  }
}

}  // namespace
}  // namespace animation_test
