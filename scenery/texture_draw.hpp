#pragma once
// Plots the pixels of a line or a circle into a texture with SetPixel. Pixels
// outside the texture are handed on as they are (SetPixel drops them), and
// nothing is uploaded: the caller applies the texture when it is done.

#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"

class TextureDraw {
 public:
  TextureDraw() = delete;

  // Bresenham's line from (x0, y0) to (x1, y1), both ends included; a line
  // as steep as it is wide steps along y. Returns the texture it was given.
  static engine::Texture2D& DrawLine(engine::Texture2D& texture, int x0, int y0, int x1, int y1,
                                     const engine::Color& colour);
  // The midpoint circle of radius r about (cx, cy), eight-way symmetric:
  // radius 0 is the centre alone. Returns the texture it was given.
  static engine::Texture2D& DrawCircle(engine::Texture2D& texture, int cx, int cy, int r,
                                       const engine::Color& colour);
};
