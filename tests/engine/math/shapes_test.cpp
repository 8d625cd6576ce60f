/*
 * Covers the small value types built on the vectors: rectangles, rays and colours. Rectangles are
 * given as a corner plus a size and treated as half-open, so neighbours that share an edge neither
 * overlap nor both contain a point on it. Rays normalize their direction when built and when it is
 * set, which makes the GetPoint argument a distance. Colour arithmetic works per channel.
 */
#include <gtest/gtest.h>

#include "engine/math/color.hpp"
#include "engine/math/ray.hpp"
#include "engine/math/rect.hpp"
#include "tests/engine/math/math_matchers.hpp"

namespace {

using engine::Color;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using math_testing::Near;

TEST(MathRect, ContainsItsMinimumEdgesButNotItsMaximumEdges) {
  // Corner plus size: x runs from 10 to 40 and y from 20 to 60.
  const Rect rect(10, 20, 30, 40);
  struct Case {
    Vector2 point;
    bool inside;
  };
  for (const Case c :
       {Case{{10, 20}, true}, Case{{39.999f, 59.999f}, true}, Case{{25, 40}, true}, Case{{40, 30}, false},
        Case{{20, 60}, false}, Case{{9.999f, 30}, false}, Case{{20, 19.999f}, false}}) {
    EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // A negative width is not flipped round: 8 lies between 5 and 10, yet the rectangle contains
  // nothing.
  EXPECT_FALSE(Rect(10, 20, -5, 5).Contains({8, 22}));
  EXPECT_FALSE(Rect(10, 20, 0, 5).Contains({10, 22}));
}

TEST(MathRect, OverlapsNeedsASharedArea) {
  const Rect rect(0, 0, 10, 10);
  EXPECT_TRUE(rect.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_TRUE(rect.Overlaps(Rect(2, 2, 1, 1)));
  EXPECT_FALSE(rect.Overlaps(Rect(10, 0, 5, 5)));  // touching edges only
  EXPECT_FALSE(rect.Overlaps(Rect(0, -5, 10, 5)));
  EXPECT_FALSE(rect.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(MathRect, MinMaxRectAndDerivedValues) {
  constexpr Rect rect = Rect::MinMaxRect(1, 2, 4, 6);
  // The far edges become sizes, 4 - 1 = 3 and 6 - 2 = 4, and this is checked at compile time.
  static_assert(rect == Rect(1, 2, 3, 4));
  EXPECT_EQ(rect.center(), Vector2(2.5f, 4));
  EXPECT_EQ(rect.xMax(), 4.0f);
  EXPECT_EQ(rect.yMax(), 6.0f);
  EXPECT_EQ(Rect(rect.position(), rect.size()), rect);
}

TEST(MathRay, StoresAUnitDirection) {
  const Ray ray({1, 1, 1}, {0, 3, 4});
  EXPECT_TRUE(Near(ray.direction(), {0, 0.6f, 0.8f}));
  // The direction has length 5, so the unit form moves 5 * (0, 0.6, 0.8) = (0, 3, 4) from the
  // origin.
  EXPECT_TRUE(Near(ray.GetPoint(5), {1, 4, 5}));
  EXPECT_TRUE(Near(ray.GetPoint(-5), {1, -2, -3}));

  Ray still({1, 2, 3}, Vector3::zero());
  // A zero direction stays zero rather than becoming NaN, so each point on the ray is its origin.
  EXPECT_EQ(still.direction(), Vector3::zero());
  EXPECT_EQ(still.GetPoint(10), Vector3(1, 2, 3));
  still.SetDirection({0, 0, -2});
  EXPECT_EQ(still.direction(), Vector3::back());
}

TEST(MathColor, ChannelsAndBrightness) {
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
  EXPECT_EQ(Color::grey(), Color::gray());
  EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
  EXPECT_NEAR(Color(1, 1, 1, 0).grayscale(), 1.0f, 1e-6f);  // alpha plays no part
  EXPECT_NEAR(Color(0.2f, 0.4f, 0.6f, 0.5f).grayscale(), 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f,
              1e-6f);
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Blue is 0.25 * 4 / 0.5 = 2: channels may pass 1, and alpha is multiplied and divided like the
  // rest.
  EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 4, 0.5f) / 0.5f, Color(0.5f, 1, 2, 1));
}

}  // namespace
