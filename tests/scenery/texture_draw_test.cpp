// The pixel plotter: which pixels a line and a circle set.

#include "scenery/texture_draw.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"

namespace {

using engine::Color;
using engine::Texture2D;
using Pixels = std::vector<std::pair<int, int>>;

// Pairs sort by x, then y, so a case may list its pixels in whatever order reads best. Repeats are
// kept, so a pixel listed twice would not match.
Pixels Sorted(Pixels pixels) {
  std::sort(pixels.begin(), pixels.end());
  return pixels;
}

// The pixels of the texture in the colour, relative to (ox, oy), sorted.
Pixels Painted(const Texture2D& texture, int ox, int oy, const Color& colour) {
  Pixels pixels;
  for (int y = 0; y < texture.height(); ++y) {
    for (int x = 0; x < texture.width(); ++x) {
      // Subtracting (ox, oy) makes the result independent of where in the texture the shape was
      // drawn.
      if (texture.GetPixel(x, y) == colour) pixels.emplace_back(x - ox, y - oy);
    }
  }
  return Sorted(pixels);
}

TEST(TextureDraw, LinesIncludeBothEndsAndStepAlongTheLongerAxis) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;
  };
  // The shorter axis takes the nearest pixel: from (0, 0) to (3, 1) the exact heights are 0, 1/3,
  // 2/3 and 1, which give rows 0, 0, 1 and 1.
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {2, 2, 2, 2, {{2, 2}}},
      // The same lines drawn the other way, and into the other quadrants.
      {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {1, 3, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 0, -3, 1, {{-3, 1}, {-2, 1}, {-1, 0}, {0, 0}}},
      {0, 0, 1, -3, {{0, 0}, {0, -1}, {1, -2}, {1, -3}}},
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1
                                    << ")");
    Texture2D texture(12, 12);
    // The shift by 5 keeps these cases inside the 12 x 12 texture: coordinates from -3 to 4 land
    // on 2 to 9.
    Texture2D& drawn = TextureDraw::DrawLine(texture, c.x0 + 5, c.y0 + 5, c.x1 + 5, c.y1 + 5, Color::red());
    EXPECT_EQ(&drawn, &texture);
    EXPECT_EQ(Painted(texture, 5, 5, Color::red()), Sorted(c.expected));
  }
}

TEST(TextureDraw, CirclesOfRadiusZeroOneAndTwo) {
  struct Case {
    int r;
    Pixels expected;
  };
  // Radius 1 fills the ring of eight around the centre, corners included, while radius 2 leaves
  // out corners such as (2, 2). The centre itself is painted only for radius 0.
  const Case cases[] = {
      {0, {{0, 0}}},
      {1, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}},
      {2,
       {{0, 2},
        {0, -2},
        {2, 0},
        {-2, 0},
        {1, 2},
        {-1, 2},
        {1, -2},
        {-1, -2},
        {2, 1},
        {-2, 1},
        {2, -1},
        {-2, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Texture2D texture(9, 9);
    EXPECT_EQ(&TextureDraw::DrawCircle(texture, 4, 4, c.r, Color::blue()), &texture);
    EXPECT_EQ(Painted(texture, 4, 4, Color::blue()), Sorted(c.expected));
  }
}

// Nothing is clipped: the part inside the texture is drawn as it would be, the rest falls away.
TEST(TextureDraw, ShapesReachingOutsideTheTextureKeepTheirInsidePixels) {
  Texture2D texture(4, 4);
  TextureDraw::DrawLine(texture, -2, 3, 5, 3, Color::green());
  // Of the twelve pixels of radius 2, only the four without a negative coordinate fall inside.
  // None is in row 3, so the green line stays whole.
  TextureDraw::DrawCircle(texture, 0, 0, 2, Color::red());
  EXPECT_EQ(Painted(texture, 0, 0, Color::green()), (Pixels{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(Painted(texture, 0, 0, Color::red()), (Pixels{{0, 2}, {1, 2}, {2, 0}, {2, 1}}));
}

}  // namespace
