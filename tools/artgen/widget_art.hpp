#pragma once
// Surfaces the game lays text and other widgets on: buttons, panels and popup frames. Each fills its
// whole picture but for a transparent margin wide enough for the antialiased edge.

#include <cairo.h>

namespace artgen {

enum class ButtonState { kNormal, kPressed, kDisabled };

// A raised face on a darker lip along the bottom edge; pressed, the face sinks onto the lip.
void DrawButton(cairo_t* context, double width, double height, ButtonState state);

// Slightly translucent, so the course behind a panel still shows through.
void DrawPanel(cairo_t* context, double width, double height);

// Nearly opaque with an orange border, to stand out above the panels it covers.
void DrawPopup(cairo_t* context, double width, double height);

// Opaque, under one row of a list on a panel: whatever shows through the panel, the row's text stands
// on the same dark colour.
void DrawRowBacking(cairo_t* context, double width, double height);

}  // namespace artgen
