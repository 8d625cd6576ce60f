#pragma once
// One generated picture: its file name, its size and how to draw it.

#include <cairo.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace artgen {

struct Picture {
  // Relative to the data folder (assets/), e.g. "textures/ui/dot.png".
  std::string_view fileName;
  int width;
  int height;
  // Draws onto a fully transparent surface of width x height pixels.
  void (*draw)(cairo_t* context, double width, double height);
};

// The picture as the bytes of an 8-bit RGBA PNG file. Throws std::runtime_error when cairo fails.
std::vector<unsigned char> RenderPicture(const Picture& picture);

// The same for a drawing made by any callable; the name goes into the error text.
using Drawing = std::function<void(cairo_t* context, double width, double height)>;
std::vector<unsigned char> RenderDrawing(std::string_view name, int width, int height, const Drawing& draw);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The drawing on a fully transparent ARGB32 surface of width x height pixels, flushed, for encoders of
// other formats. Throws std::runtime_error naming `name` when cairo fails.
Surface DrawSurface(std::string_view name, int width, int height, const Drawing& draw);

}  // namespace artgen
