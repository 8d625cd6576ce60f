/*
 * Checks the generator against known outputs, then the ranges drawn from it. Random keeps one
 * static state that each draw advances, so each test reseeds with InitState before it draws. The
 * literal sequences tie down the mapping from raw draws to values as well as the generator: a
 * change in either breaks code that relies on a seed repeating.
 */
#include "engine/math/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/math/pcg32.hpp"

namespace {

using engine::Random;

TEST(MathRandom, GeneratorIsPcg32) {
  // The first outputs of the published PCG32 demonstration (seed 42, stream 54).
  engine::detail::Pcg32 generator(42, 54);
  for (std::uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(generator.Next(), expected);
  }
}

TEST(MathRandom, SeedGivesAFixedSequence) {
  Random::InitState(12345);
  std::vector<int> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(Random::Range(0, 100));
  EXPECT_EQ(drawn, (std::vector<int>{39, 3, 83, 47, 68, 50, 21, 82, 25, 77}));

  // A span of 2^31 + 1 throws away almost half the draws to stay unbiased.
  Random::InitState(3);
  drawn.clear();
  // 2^32 raw values hold only one whole span of 2^31 + 1, so the other 2^31 - 1 are redrawn. The
  // span also exceeds INT_MAX, so it cannot be computed as an int.
  for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(INT_MIN, 1));
  EXPECT_EQ(drawn, (std::vector<int>{-1241676724, -1413977313, -674170771, -1125961028, -817499446,
                                     -1094742447, -786106596, -1194732544}));
}

TEST(MathRandom, ReseedingRepeatsTheSequence) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) values.push_back(Random::Range(-5.0f, 5.0f));
    return values;
  };
  Random::InitState(7);
  const std::vector<float> first = draw();
  Random::InitState(7);
  EXPECT_EQ(draw(), first);
  Random::InitState(8);
  EXPECT_NE(draw(), first);
}

TEST(MathRandom, IntRangeExcludesItsUpperEnd) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-3, 3);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed int range gives its first argument, unlike the float overload, which
  // accepts its ends in either order.
  EXPECT_EQ(Random::Range(5, 3), 5);
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(MathRandom, FloatRangesIncludeBothEnds) {
  Random::InitState(2);
  for (int i = 0; i < 2000; ++i) {
    const float value = Random::value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    // Scaling a draw to 0.1 through 0.7 rounds, which could step just past an end.
    const float ranged = Random::Range(0.1f, 0.7f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.7f);
    const float reversed = Random::Range(3.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
