#pragma once
// An engine drawing into an offscreen window of 480 x 320 pixels (scale 1),
// so a test can read what a player would see.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/render/font.hpp"
#include "engine/render/window.hpp"
#include "tests/support/engine_fixture.hpp"

namespace testing_support {

class OffscreenTest : public EngineTest {
 protected:
  OffscreenTest();

  // Starts the engine with the renderer and loads the scene.
  engine::detail::Engine& LoadDrawn(const std::string& scene);
  // Reads back the frame drawn last; x, y in pixels from the bottom left.
  void Capture();
  engine::Color Pixel(int x, int y) const;
  // Every channel within 2/255 of the expected colour.
  static bool Near(engine::Color actual, engine::Color expected, float tolerance = 2.5f / 255.0f);
  // The green channel of the rows from y0 up to y1, summed: the ink of
  // green or white text on black.
  float Ink(int y0, int y1) const;
  // The coverage of the characters' glyphs in the font's atlas, summed: the
  // ink they leave when drawn one atlas pixel to a screen pixel.
  static float Coverage(engine::detail::Font& font, std::u32string_view characters);

 private:
  std::unique_ptr<engine::detail::Window> window_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace testing_support
