/*
 * Keeps pixels as bytes on the CPU and copies them to a GL texture when asked. Writes to the
 * pixels only raise a changed flag; the upload happens in Apply or when the renderer asks for the
 * bindable name, and clears the flag. Without a graphics context the flag stays up, so the pixels
 * are sent once a context exists.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/errors.hpp"
#include "engine/render/graphics_context.hpp"
#include "engine/render/image_codec.hpp"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
  // Clamping comes first because a value outside 0 to 255 would not fit the byte. 0.5 becomes
  // 127.5 and rounds to 128, so reading it back gives about 0.502: colours return at 8-bit
  // precision.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float ToChannel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

void CheckSize(int width, int height, int mipLevels) {
  if (width < 1 || height < 1) {
    throw ArgumentError("a texture needs a width and a height of at least 1, not " + std::to_string(width) +
                        " x " + std::to_string(height));
  }
  if (mipLevels < 0)
    throw ArgumentError("a texture cannot keep " + std::to_string(mipLevels) + " mip levels");
}

}  // namespace

Texture::Texture(int width, int height, int mipLevels)
    : width_(width), height_(height), mipLevels_(mipLevels) {}

Texture::~Texture() {
  if (glName_ != 0 && detail::HasGraphicsContext()) glDeleteTextures(1, &glName_);
}

// Returns 0 when no upload has happened and no graphics context exists.
unsigned int Texture::BindableName() {
  if (changed_ || glName_ == 0) UploadNow();
  return glName_;
}

// Leaves the texture bound on the active texture unit. The sampling parameters are set only when
// the GL name is made, since they stay with the texture object.
void Texture::UploadNow() {
  if (!detail::HasGraphicsContext()) return;
  if (glName_ == 0) {
    glGenTextures(1, &glName_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipLevels_ > 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // Ends the chain at the levels wanted: with mipLevels 2, a 256 x 256 texture has 256, 128 and
    // 64, and glGenerateMipmap makes nothing smaller.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels_);
    // Bilinear sampling skips no texel while samples lie at most two apart:
    // the half-level bias makes GL's nearest level the sharpest one where
    // they do, so a texture drawn at half its size or more keeps its full
    // sharpness and a smaller one is blurred no more than it must be.
    if (mipLevels_ > 0) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    glBindTexture(GL_TEXTURE_2D, glName_);
  }
  // The CPU rows lie back to back without padding. This setting belongs to the context, so it is
  // set again here whatever other code left behind.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL's first row is the bottom one, like the CPU copy.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               UploadBytes().data());
  // Made again each time, so a picture changed since shows at every size.
  if (mipLevels_ > 0) glGenerateMipmap(GL_TEXTURE_2D);
  changed_ = false;
}

Texture2D::Texture2D(int width, int height, int mipLevels) : Texture2D(width, height, mipLevels, {}) {}

// The comma expression runs CheckSize before the base class is built, so a bad size throws before
// it can reach the pixel allocation. An empty rgba asks for a white fill; otherwise it must hold
// width x height x 4 bytes.
Texture2D::Texture2D(int width, int height, int mipLevels, std::vector<std::uint8_t> rgba)
    : Texture((CheckSize(width, height, mipLevels), width), height, mipLevels), pixels_(std::move(rgba)) {
  if (pixels_.empty())
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
}

std::unique_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, const std::string& name) {
  detail::DecodedImage image = detail::DecodeImage(bytes, name);
  // Decoded pictures get no mip levels. The constructor is private, which make_unique could not
  // call.
  std::unique_ptr<Texture2D> texture(new Texture2D(image.width, image.height, 0, std::move(image.rgba)));
  texture->set_name(name);
  return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Clamping each coordinate keeps the index in range: on a 4 x 4 texture (-3, 9) reads pixel (0,
  // 3), at byte (3 * 4 + 0) * 4 = 48.
  const std::size_t at =
      (static_cast<std::size_t>(std::clamp(y, 0, height() - 1)) * static_cast<std::size_t>(width()) +
       static_cast<std::size_t>(std::clamp(x, 0, width() - 1))) *
      4;
  return Color(ToChannel(pixels_[at]), ToChannel(pixels_[at + 1]), ToChannel(pixels_[at + 2]),
               ToChannel(pixels_[at + 3]));
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors;
  colors.reserve(pixels_.size() / 4);
  for (std::size_t at = 0; at < pixels_.size(); at += 4) {
    colors.emplace_back(ToChannel(pixels_[at]), ToChannel(pixels_[at + 1]), ToChannel(pixels_[at + 2]),
                        ToChannel(pixels_[at + 3]));
  }
  return colors;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)) * 4;
  pixels_[at] = ToByte(color.r);
  pixels_[at + 1] = ToByte(color.g);
  pixels_[at + 2] = ToByte(color.b);
  pixels_[at + 3] = ToByte(color.a);
  // Nothing is sent here, so many pixels can be painted for the price of one upload.
  MarkChanged();
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // Checked before any write, so a wrong count leaves the picture untouched; a 2 x 2 texture has
  // 16 bytes and takes 4 colours.
  if (colors.size() * 4 != pixels_.size()) {
    throw ArgumentError("SetPixels needs " + std::to_string(pixels_.size() / 4) + " colours, not " +
                        std::to_string(colors.size()));
  }
  for (std::size_t i = 0; i < colors.size(); ++i) {
    pixels_[i * 4] = ToByte(colors[i].r);
    pixels_[i * 4 + 1] = ToByte(colors[i].g);
    pixels_[i * 4 + 2] = ToByte(colors[i].b);
    pixels_[i * 4 + 3] = ToByte(colors[i].a);
  }
  MarkChanged();
}

void Texture2D::Apply() {
  // Marked first, so that without a context the upload stays due.
  MarkChanged();
  UploadNow();
}

}  // namespace engine
