#pragma once
// A screenshot of the 480 x 320 screen read back for tests: its pixels are
// counted over rectangles given in pointer pixels (origin at the bottom
// left), whatever the scale the picture was taken at.

#include <array>
#include <functional>
#include <string>

#include "engine/math/vector2.hpp"
#include "engine/render/image_codec.hpp"

namespace testing_support {

class ScreenPicture {
 public:
  // Throws when the file cannot be read or decoded.
  explicit ScreenPicture(const std::string& file);

  // How many pixels of the rectangle low..high pass the test (red, green,
  // blue from 0 to 255); the part outside the picture counts none.
  int Count(engine::Vector2 low, engine::Vector2 high, const std::function<bool(int, int, int)>& test) const;
  // The same over the square of that half size around centre.
  int CountAround(engine::Vector2 centre, float halfSize,
                  const std::function<bool(int, int, int)>& test) const;
  // Red, green and blue of the picture's pixel (x, y), counted in picture pixels from the bottom left.
  std::array<int, 3> Pixel(int x, int y) const;
  // The picture pixel that holds the pointer pixel's point.
  int PictureX(float pointerX) const { return static_cast<int>(scale_ * pointerX); }
  int PictureY(float pointerY) const { return static_cast<int>(scale_ * pointerY); }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  float scale() const { return scale_; }

 private:
  engine::detail::DecodedImage image_;
  // Picture pixels per pointer pixel.
  float scale_;
};

}  // namespace testing_support
