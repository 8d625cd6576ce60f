#pragma once
// The gallery's texture keyboard: the keys of app/key_picture_layout.hpp as
// caps on a slate panel, lettered with stroke letters; orange for the
// characters, grey for space, backspace and enter.

#include <cairo.h>

namespace artgen {

// Throws std::runtime_error for a key the stroke letters cannot draw.
void DrawKeyboard(cairo_t* context, double width, double height);

}  // namespace artgen
