#pragma once
// A course's two pictures over the 480 x 320 screen area: the track as the player sees it (ground,
// scenery, kerbs, road, start line, walls, barrels, in the course's own colours) and the surface map the
// car reads (white exactly on the road, near black off it). Both are drawn from the same layout, so the
// road in one is the road in the other.

#include <cairo.h>

#include "tools/coursegen/closed_curve.hpp"
#include "tools/coursegen/course.hpp"
#include "tools/coursegen/course_layout.hpp"

namespace coursegen {

// Reference-screen pixels with the origin at the bottom left and y up, over the whole picture of that size.
void UseScreen(cairo_t* context, double width, double height);
// The road's centre line as a closed path, to stroke as wide as wanted.
void RoadPath(cairo_t* context, const ClosedCurve& road);

void DrawTrack(cairo_t* context, double width, double height, const Course& course,
               const CourseLayout& layout, const ClosedCurve& road);
void DrawSurface(cairo_t* context, double width, double height, const CourseLayout& layout,
                 const ClosedCurve& road);

}  // namespace coursegen
