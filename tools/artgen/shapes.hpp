#pragma once
// Path and paint helpers over a cairo context, shared by every picture.

#include <cairo.h>

#include <span>

#include "tools/artgen/colour.hpp"

namespace artgen {

struct Rect {
  double x;
  double y;
  double width;
  double height;

  Rect Inset(double amount) const {
    return {x + amount, y + amount, width - 2 * amount, height - 2 * amount};
  }
};

struct Point {
  double x;
  double y;
};

void SetColour(cairo_t* context, Colour colour);

// Replaces the current path. The radius is clamped to half the shorter side.
void RoundedRectanglePath(cairo_t* context, Rect rect, double radius);
void PolygonPath(cairo_t* context, std::span<const Point> corners);
void CirclePath(cairo_t* context, Point centre, double radius);

void FillRoundedRectangle(cairo_t* context, Rect rect, double radius, Colour colour);

// A stroke of the current path centred on it, drawn twice: a wider dark outline underneath, so the shape
// stays visible over light and dark backgrounds alike, then the colour. Clears the path.
void StrokeOutlined(cairo_t* context, double width, Colour colour, double outlineWidth, Colour outline);

}  // namespace artgen
