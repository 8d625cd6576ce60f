#pragma once
// PNG files from cairo image surfaces. cairo's own writer drops the alpha channel of an opaque surface;
// every picture here is written as 8-bit RGBA, so the game's loader sees one layout for all of them.

#include <cairo.h>

#include <vector>

namespace artgen {

// The surface (CAIRO_FORMAT_ARGB32, premultiplied) as a PNG file with straight alpha, rows top first.
// The same pixels always give the same bytes. Throws std::runtime_error on another format or a libpng
// failure.
std::vector<unsigned char> EncodePng(cairo_surface_t* surface);

}  // namespace artgen
