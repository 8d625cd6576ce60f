#pragma once
// The race's pictures: the markers laid on the course, the car body, the drawing-speed meter, the flags and
// the waiting indicator. Markers, car body and meter are white, so the materials tint them; the flags by key
// are plain patterns. The pictures that name the racers on the results are in racer_art.

#include <cairo.h>

namespace artgen {

// Pointing up the picture, which is forward on the ground.
void DrawLineArrow(cairo_t* context, double width, double height);
void DrawLineDot(cairo_t* context, double width, double height);
void DrawFingerRing(cairo_t* context, double width, double height);
void DrawStartArrow(cairo_t* context, double width, double height);
void DrawStartTarget(cairo_t* context, double width, double height);
// The markings of the checkpoint gates that are in play while a line is drawn, bands across the road
// (the picture's width across it, its top forward): the start gate's green band with white chevrons, the
// next gate's gold one with dark chevrons, and the finish's checkered one.
void DrawStartGate(cairo_t* context, double width, double height);
void DrawNextGate(cairo_t* context, double width, double height);
void DrawFinishGate(cairo_t* context, double width, double height);
// Seen from above, its front at the top.
void DrawCarBody(cairo_t* context, double width, double height);
void DrawMeterBar(cairo_t* context, double width, double height);
void DrawWaiting(cairo_t* context, double width, double height);

enum class FlagPattern { kUnknown, kRed, kBlue, kGreen, kGold };
void DrawPatternFlag(cairo_t* context, double width, double height, FlagPattern pattern);

}  // namespace artgen
