#pragma once
// One generated movie: its file, its size and frame rate, and how to draw a
// frame. Movies loop: the last frame leads back into the first.

#include <cairo.h>

#include <string_view>
#include <vector>

namespace moviegen {

struct Movie {
  // Relative to the source tree, e.g. "assets/movies/backdrop.ogv".
  std::string_view fileName;
  // Multiples of 16.
  int width;
  int height;
  int framesPerSecond;
  int frameCount;
  // Theora's quality scale, 0 to 63.
  int quality;
  // Draws the frame at phase (0 for the first frame, up to but not reaching 1)
  // onto a cleared surface of width x height pixels; phase 1 would be the
  // first frame again.
  void (*draw)(cairo_t* context, double width, double height, double phase);
};

// The movie as the bytes of an Ogg Theora file. Throws std::runtime_error
// when cairo or libtheora fails.
std::vector<unsigned char> RenderMovie(const Movie& movie);

}  // namespace moviegen
