#pragma once
// A screenshot of the 480 x 320 screen read back for tests: its pixels are
// counted over rectangles given in pointer pixels (origin at the bottom
// left), whatever the scale the picture was taken at.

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
  int width() const { return image_.width; }

 private:
  engine::detail::DecodedImage image_;
  // Picture pixels per pointer pixel.
  float scale_;
};

}  // namespace testing_support
