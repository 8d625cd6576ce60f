#pragma once
// Pictures the renderer can draw. A Texture2D keeps its pixels on the CPU
// (rows bottom row first, each row left to right, 8 bits a channel), so game
// code can read and paint them; Apply sends them to the GPU when a graphics
// context exists, and a texture that was never applied is sent at its first
// draw.
//
// A texture drawn much smaller than it is can keep smaller copies on the GPU
// (mip levels, each half the one before), made from the pixels at every
// upload. Drawn at less than half its size, it is sampled from the sharpest
// copy on which samples lie at most two texels apart, so a stroke that ends up
// thinner than a screen pixel still shows, blended, instead of falling
// between two pixels' samples. Down to half its size it is sampled at full
// size, as a texture without them always is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class Texture : public Object {
 public:
  ~Texture() override;
  int width() const { return width_; }
  int height() const { return height_; }

  // The GPU copy for the renderer: its GL name, made or refreshed on demand.
  unsigned int BindableName();

 protected:
  // mipLevels: how many halved copies the GPU keeps below the full size.
  Texture(int width, int height, int mipLevels = 0);
  // RGBA bytes, bottom row first.
  virtual const std::vector<std::uint8_t>& UploadBytes() const = 0;
  void MarkChanged() { changed_ = true; }
  void UploadNow();

 private:
  int width_;
  int height_;
  int mipLevels_;
  unsigned int glName_ = 0;
  bool changed_ = true;
};

class Texture2D final : public Texture {
 public:
  // A width x height texture of opaque white; both at least 1 and mipLevels
  // at least 0 (ArgumentError).
  Texture2D(int width, int height, int mipLevels = 0);

  // Reads PNG or JPEG bytes; throws FormatError for anything else or a damaged file.
  static std::unique_ptr<Texture2D> Decode(const std::string& bytes, const std::string& name);

  // Outside the texture the nearest edge pixel is read.
  Color GetPixel(int x, int y) const;
  std::vector<Color> GetPixels() const;
  // Outside the texture nothing is written.
  void SetPixel(int x, int y, const Color& color);
  // One colour per pixel in GetPixels order; another count is an ArgumentError.
  void SetPixels(const std::vector<Color>& colors);
  // Sends the pixels to the GPU now when a graphics context exists.
  void Apply();

  const std::vector<std::uint8_t>& rgba() const { return pixels_; }

 private:
  Texture2D(int width, int height, int mipLevels, std::vector<std::uint8_t> rgba);
  const std::vector<std::uint8_t>& UploadBytes() const override { return pixels_; }

  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
