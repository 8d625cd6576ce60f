#pragma once
// Capital letters, the digits of the players' numbers and a few key symbols
// as strokes, so a picture can carry text without a font: the strokes are our
// own numbers, and the same build draws the same pixels on every machine.
// Each character is laid out in a cell 4 units wide and 6 high (y down),
// drawn into a box of any size.

#include <cairo.h>

#include "tools/artgen/colour.hpp"
#include "tools/artgen/shapes.hpp"

namespace artgen {

// A..Z, 1..3, '<' (backspace: an arrow to the left), '|' (enter: a return arrow) and ' ' (space: an open
// bracket along the bottom). False, drawing nothing, for any other character.
bool HasStrokes(char character);

// The character's strokes scaled into the box (its cell stretched to the box), round-capped.
void StrokeCharacter(cairo_t* context, char character, Rect box, double lineWidth, Colour colour);

}  // namespace artgen
