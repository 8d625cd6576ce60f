#include "tools/moviegen/fuzz_seed.hpp"

#include "tools/artgen/colour.hpp"
#include "tools/artgen/shapes.hpp"

namespace moviegen {
namespace {

namespace palette = artgen::palette;

// A bar sweeping across a dark square and a dot going round, so that the
// frames after the first code movement as well as new pixels.
void DrawSeed(cairo_t* context, double width, double height, double phase) {
  artgen::SetColour(context, palette::kSlateDeep);
  cairo_paint(context);
  artgen::SetColour(context, palette::kOrange);
  cairo_rectangle(context, phase * width - width / 4, 0, width / 4, height);
  cairo_fill(context);
  artgen::SetColour(context, palette::kSteel);
  artgen::CirclePath(context, {width * (1 - phase), height / 2}, height / 6);
  cairo_fill(context);
}

}  // namespace

const Movie& FuzzSeed() {
  static const Movie movie{"tests/data/fuzz/movie/seed_32x32.ogv", 32, 32, 10, 6, 16, DrawSeed};
  return movie;
}

}  // namespace moviegen
