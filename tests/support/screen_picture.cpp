/*
 * Decodes a picture once and reads its pixels from memory afterwards. Rectangles arrive in pointer
 * pixels and are scaled here, while single pixels are asked for in picture pixels.
 */
#include "tests/support/screen_picture.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/data/file_bytes.hpp"

namespace testing_support {

// The scale comes from the width alone: a picture 960 pixels wide gives 960 / 480 = 2. It reads
// image_, which is declared before scale_ and so is decoded first.
ScreenPicture::ScreenPicture(const std::string& file)
    : image_(engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file)),
      scale_(static_cast<float>(image_.width) / 480.0f) {}

int ScreenPicture::Count(engine::Vector2 low, engine::Vector2 high,
                         const std::function<bool(int, int, int)>& test) const {
  int count = 0;
  // The picture's rows run from the bottom, as the pointer's do.
  const int y0 = std::max(0, static_cast<int>(scale_ * low.y));
  // The high edge is left out: at scale 2, y from 10 to 20 covers rows 20 to 39.
  const int y1 = std::min(image_.height, static_cast<int>(scale_ * high.y));
  const int x0 = std::max(0, static_cast<int>(scale_ * low.x));
  const int x1 = std::min(image_.width, static_cast<int>(scale_ * high.x));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Each pixel takes four bytes, and the fourth, alpha, is not passed to the test.
      const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                  static_cast<std::size_t>(x));
      if (test(image_.rgba[at], image_.rgba[at + 1], image_.rgba[at + 2])) ++count;
    }
  }
  return count;
}

std::array<int, 3> ScreenPicture::Pixel(int x, int y) const {
  const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                              static_cast<std::size_t>(x));
  return {image_.rgba.at(at), image_.rgba.at(at + 1), image_.rgba.at(at + 2)};
}

int ScreenPicture::CountAround(engine::Vector2 centre, float halfSize,
                               const std::function<bool(int, int, int)>& test) const {
  const engine::Vector2 half(halfSize, halfSize);
  return Count(centre - half, centre + half, test);
}

}  // namespace testing_support
