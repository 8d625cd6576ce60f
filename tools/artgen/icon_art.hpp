#pragma once
// Symbols drawn over or beside widgets. The coloured ones are laid out on a 64 x 64 grid, scaled to the
// picture, and carry a dark outline so they read on the orange buttons as well as on the slate panels.

#include <cairo.h>

namespace artgen {

enum class ArrowDirection { kLeft, kRight };

void DrawLock(cairo_t* context, double width, double height);
void DrawEmptyMedal(cairo_t* context, double width, double height);
void DrawWonMedal(cairo_t* context, double width, double height);
void DrawCheck(cairo_t* context, double width, double height);
// The right arrow is the left one mirrored pixel for pixel, so the pair always match.
void DrawArrow(cairo_t* context, double width, double height, ArrowDirection direction);

// White, so the game can tint them to any colour.
void DrawWhite(cairo_t* context, double width, double height);
void DrawDot(cairo_t* context, double width, double height);

}  // namespace artgen
