/*
 * Both routines walk pixel by pixel and choose each step from the sign of an integer error term;
 * the only floating-point work is the circle's loop bound. They hand the texture back so that a
 * caller can chain Apply.
 */
#include "scenery/texture_draw.hpp"

#include <cmath>

engine::Texture2D& TextureDraw::DrawLine(engine::Texture2D& texture, int x0, int y0, int x1, int y1,
                                         const engine::Color& colour) {
  int dy = y1 - y0;
  int dx = x1 - x0;
  const int stepY = dy < 0 ? -1 : 1;
  const int stepX = dx < 0 ? -1 : 1;
  dy = 2 * (dy < 0 ? -dy : dy);
  dx = 2 * (dx < 0 ? -dx : dx);
  texture.SetPixel(x0, y0, colour);
  if (dx > dy) {
    // Doubled lengths keep the half-step start a whole number. From (0, 0) to (4, 2), dx is 8, dy
    // 4 and fraction 0, which plots (1, 1), (2, 1), (3, 2), (4, 2).
    int fraction = dy - (dx >> 1);
    while (x0 != x1) {
      if (fraction >= 0) {
        y0 += stepY;
        fraction -= dx;
      }
      x0 += stepX;
      fraction += dy;
      texture.SetPixel(x0, y0, colour);
    }
  } else {
    int fraction = dx - (dy >> 1);
    while (y0 != y1) {
      if (fraction >= 0) {
        x0 += stepX;
        fraction -= dy;
      }
      y0 += stepY;
      fraction += dx;
      texture.SetPixel(x0, y0, colour);
    }
  }
  return texture;
}

engine::Texture2D& TextureDraw::DrawCircle(engine::Texture2D& texture, int cx, int cy, int r,
                                           const engine::Color& colour) {
  int y = r;
  // At the top of each pass d equals x*x + y*y - y - r*r; y drops once it turns positive. Radius 3
  // visits (0, 3), (1, 3), (2, 2), (3, 1).
  int d = -r;
  const int limit = static_cast<int>(std::ceil(static_cast<float>(r) / std::sqrt(2.0f)));
  for (int x = 0; x <= limit; ++x) {
    texture.SetPixel(cx + x, cy + y, colour);
    texture.SetPixel(cx + x, cy - y, colour);
    texture.SetPixel(cx - x, cy + y, colour);
    texture.SetPixel(cx - x, cy - y, colour);
    texture.SetPixel(cx + y, cy + x, colour);
    texture.SetPixel(cx - y, cy + x, colour);
    texture.SetPixel(cx + y, cy - x, colour);
    texture.SetPixel(cx - y, cy - x, colour);
    d += 2 * x + 1;
    if (d > 0) {
      d += 2 - 2 * y;
      --y;
    }
  }
  return texture;
}
