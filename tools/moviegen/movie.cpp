/*
 * Turns a movie's draw callback into encoded bytes in three passes per movie: each frame is drawn
 * on a cairo surface, converted from RGB to 4:2:0 planes, and collected; only then does the whole
 * list go to EncodeTheora. All frames are therefore in memory at once, so the cost grows with size
 * and frame count.
 */
#include "tools/moviegen/movie.hpp"

#include <cstdint>
#include <utility>

#include "tools/artgen/picture.hpp"
#include "tools/moviegen/theora_encoder.hpp"

namespace moviegen {
namespace {

struct Rgb {
  int red;
  int green;
  int blue;
};

// Cairo keeps a pixel as one native 32-bit word, 0xAARRGGBB; the frames are
// opaque, so the premultiplied channels are the colour.
Rgb PixelAt(const unsigned char* data, int stride, int x, int y) {
  // The stride, not width * 4, steps between rows, because cairo may pad a row.
  const auto word = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  return {static_cast<int>(word >> 16 & 0xff), static_cast<int>(word >> 8 & 0xff),
          static_cast<int>(word & 0xff)};
}

// BT.601 in studio range, 8.8 fixed point; chroma from the mean of each 2 x 2 block.
YCbCrFrame ToYCbCr(cairo_surface_t* surface, int width, int height) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  YCbCrFrame frame{width, height, {}, {}, {}};
  frame.luma.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = PixelAt(data, stride, x, y);
      // The weights add up to 220, so white gives (220 * 255 + 128 >> 8) + 16 = 235 and black
      // gives 16.
      frame.luma.push_back(
          static_cast<std::uint8_t>(((66 * c.red + 129 * c.green + 25 * c.blue + 128) >> 8) + 16));
    }
  }
  // Each block also reads the pixel to the right and the row below, so both sides must be even.
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      Rgb sum{0, 0, 0};
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const Rgb c = PixelAt(data, stride, x + dx, y + dy);
        sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
      }
      // Adding 2 rounds the mean to nearest: a sum of 510 gives 128, not 127.
      const Rgb c{(sum.red + 2) / 4, (sum.green + 2) / 4, (sum.blue + 2) / 4};
      frame.blue.push_back(
          static_cast<std::uint8_t>(((-38 * c.red - 74 * c.green + 112 * c.blue + 128) >> 8) + 128));
      frame.red.push_back(
          static_cast<std::uint8_t>(((112 * c.red - 94 * c.green - 18 * c.blue + 128) >> 8) + 128));
    }
  }
  return frame;
}

YCbCrFrame DrawFrame(const Movie& movie, int index) {
  // With 4 frames the phases are 0, 0.25, 0.5 and 0.75; the cast prevents an integer division,
  // which would make them all 0.
  const double phase = static_cast<double>(index) / movie.frameCount;
  const artgen::Surface surface =
      artgen::DrawSurface(movie.fileName, movie.width, movie.height,
                          [&movie, phase](cairo_t* context, double width, double height) {
                            movie.draw(context, width, height, phase);
                          });
  return ToYCbCr(surface.get(), movie.width, movie.height);
}

}  // namespace

std::vector<unsigned char> RenderMovie(const Movie& movie) {
  std::vector<YCbCrFrame> frames;
  for (int i = 0; i < movie.frameCount; ++i) frames.push_back(DrawFrame(movie, i));
  return EncodeTheora({movie.width, movie.height, movie.framesPerSecond, movie.quality}, frames);
}

}  // namespace moviegen
