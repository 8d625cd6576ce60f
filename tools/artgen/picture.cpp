/*
 * Runs a drawing function on a new cairo surface and, for pictures, encodes the result as PNG.
 * RenderPicture goes through RenderDrawing, which encodes what DrawSurface returns. Cairo records
 * failures in its objects instead of throwing, so CheckStatus turns them into exceptions that name
 * the picture.
 */
#include "tools/artgen/picture.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "tools/artgen/png_encoder.hpp"

namespace artgen {
namespace {

struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

void CheckStatus(cairo_status_t status, std::string_view name) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw " + std::string(name) + ": " + cairo_status_to_string(status));
  }
}

}  // namespace

std::vector<unsigned char> RenderPicture(const Picture& picture) {
  return RenderDrawing(picture.fileName, picture.width, picture.height, picture.draw);
}

std::vector<unsigned char> RenderDrawing(std::string_view name, int width, int height, const Drawing& draw) {
  // The temporary Surface lives until EncodePng returns, so the raw pointer stays valid throughout
  // the call.
  return EncodePng(DrawSurface(name, width, height, draw).get());
}

Surface DrawSurface(std::string_view name, int width, int height, const Drawing& draw) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  CheckStatus(cairo_surface_status(surface.get()), name);
  {
    const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    draw(context.get(), width, height);
    // A cairo context keeps its first error, so one check after drawing covers the calls made on
    // it.
    CheckStatus(cairo_status(context.get()), name);
  }
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace artgen
