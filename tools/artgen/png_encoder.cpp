/*
 * Converts a cairo image surface to PNG bytes in two stages. StraightRgba copies the pixels into a
 * packed R, G, B, A buffer and undoes cairo's premultiplied alpha; EncodePng then hands that
 * buffer to libpng. The pixels are read straight from memory, so the caller flushes the surface
 * first.
 */
#include "tools/artgen/png_encoder.hpp"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Adding half the divisor rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha must not be 0, and the channel must not exceed alpha or the result would overflow a
// byte.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

std::vector<unsigned char> StraightRgba(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  unsigned char* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // ARGB32 is one native-endian 32-bit word per pixel, alpha in the top byte.
      std::uint32_t pixel;
      // Rows start stride bytes apart, which can be more than width * 4.
      std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof pixel);
      const std::uint32_t alpha = pixel >> 24;
      if (alpha == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
      } else {
        out[0] = Unpremultiply((pixel >> 16) & 0xFF, alpha);
        out[1] = Unpremultiply((pixel >> 8) & 0xFF, alpha);
        out[2] = Unpremultiply(pixel & 0xFF, alpha);
        out[3] = static_cast<unsigned char>(alpha);
      }
      out += 4;
    }
  }
  return rgba;
}

}  // namespace

std::vector<unsigned char> EncodePng(cairo_surface_t* surface) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    throw std::runtime_error("PNG encoding needs an ARGB32 image surface");
  }
  const std::vector<unsigned char> rgba = StraightRgba(surface);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(cairo_image_surface_get_width(surface));
  image.height = static_cast<png_uint_32>(cairo_image_surface_get_height(surface));
  image.format = PNG_FORMAT_RGBA;
  // The first call only measures; the second writes into a buffer of that size.
  png_alloc_size_t size = 0;
  // The row stride of 0 tells libpng that the rows are packed without gaps, as StraightRgba leaves
  // them.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
  }
  std::vector<unsigned char> bytes(size);
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
  }
  // The second call sets size to the number of bytes written.
  bytes.resize(size);
  return bytes;
}

}  // namespace artgen
