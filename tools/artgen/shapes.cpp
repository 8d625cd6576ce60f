/*
 * Wraps cairo calls for setting colours, building paths and painting them. The path functions
 * replace the current path and leave it for the caller to paint; the filling and stroking
 * functions use it up, but their colour and line settings stay on the context.
 */
#include "tools/artgen/shapes.hpp"

#include <algorithm>
#include <numbers>

namespace artgen {

void SetColour(cairo_t* context, Colour colour) {
  cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha);
}

void RoundedRectanglePath(cairo_t* context, Rect rect, double radius) {
  // A larger radius would make the corner arcs overlap; a 60 x 28 rectangle allows at most 14.
  const double r = std::min(radius, std::min(rect.width, rect.height) / 2);
  const double left = rect.x;
  const double top = rect.y;
  const double right = rect.x + rect.width;
  const double bottom = rect.y + rect.height;
  constexpr double kPi = std::numbers::pi;
  cairo_new_path(context);
  // cairo_arc joins each arc to the one before with a straight line, which draws the sides.
  cairo_arc(context, right - r, top + r, r, -kPi / 2, 0);
  cairo_arc(context, right - r, bottom - r, r, 0, kPi / 2);
  cairo_arc(context, left + r, bottom - r, r, kPi / 2, kPi);
  cairo_arc(context, left + r, top + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(context);
}

void PolygonPath(cairo_t* context, std::span<const Point> corners) {
  cairo_new_path(context);
  // With no current point, the first cairo_line_to acts as a move.
  for (const Point& corner : corners) cairo_line_to(context, corner.x, corner.y);
  cairo_close_path(context);
}

void CirclePath(cairo_t* context, Point centre, double radius) {
  cairo_new_path(context);
  cairo_arc(context, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(context);
}

void FillRoundedRectangle(cairo_t* context, Rect rect, double radius, Colour colour) {
  RoundedRectanglePath(context, rect, radius);
  SetColour(context, colour);
  cairo_fill(context);
}

void StrokeOutlined(cairo_t* context, double width, Colour colour, double outlineWidth, Colour outline) {
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  SetColour(context, outline);
  // Width 6 with outline 2 strokes 10, then 6 on top, leaving 2 on each side.
  cairo_set_line_width(context, width + 2 * outlineWidth);
  cairo_stroke_preserve(context);
  SetColour(context, colour);
  cairo_set_line_width(context, width);
  cairo_stroke(context);
}

}  // namespace artgen
