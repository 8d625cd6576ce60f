/*
 * Renders one picture in memory: a new ARGB32 surface is passed to the picture's own draw
 * function, and EncodePng turns the pixels into PNG bytes.
 */
#include "tools/artgen/picture.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "tools/artgen/png_encoder.hpp"

namespace artgen {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

void CheckStatus(cairo_status_t status, const Picture& picture) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw " + std::string(picture.fileName) + ": " +
                             cairo_status_to_string(status));
  }
}

}  // namespace

std::vector<unsigned char> RenderPicture(const Picture& picture) {
  const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  CheckStatus(cairo_surface_status(surface.get()), picture);
  {
    // The inner scope destroys the context before the surface is flushed and read.
    const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    picture.draw(context.get(), picture.width, picture.height);
    // A cairo error sticks to its context, so one check after drawing also catches a failure in an
    // earlier call.
    CheckStatus(cairo_status(context.get()), picture);
  }
  cairo_surface_flush(surface.get());
  return EncodePng(surface.get());
}

}  // namespace artgen
