/*
 * Opens an offscreen window, runs the engine's renderer against it and turns the pixels read back
 * into colours and sums. A test calls LoadDrawn, runs frames and then Capture; Pixel and Ink read
 * that stored copy, so they show later frames only after another Capture.
 */
#include "tests/engine/render/offscreen_fixture.hpp"

#include <cmath>

#include "engine/gui/gui_types.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/render_world.hpp"

namespace testing_support {

OffscreenTest::OffscreenTest() {
  engine::RegisterRenderTypes();
  engine::RegisterGuiTypes();
  window_ = engine::detail::Window::Open({1, true, false, "test"});
}

engine::detail::Engine& OffscreenTest::LoadDrawn(const std::string& scene) {
  // The renderer takes the window's size before the scene is loaded.
  StartEngine().GetSubsystem<engine::detail::RenderWorld>().SetDrawableSize(window_->drawableWidth(),
                                                                            window_->drawableHeight());
  engine().GetSubsystem<engine::detail::GuiWorld>();
  return Load(scene);
}

void OffscreenTest::Capture() { pixels_ = window_->ReadPixels(); }

engine::Color OffscreenTest::Pixel(int x, int y) const {
  // Four bytes a pixel, row by row: at a width of 480, pixel (1, 1) starts at byte (480 + 1) * 4 =
  // 1924. Reading before a Capture throws, since at() checks the index.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(window_->drawableWidth()) +
                          static_cast<std::size_t>(x)) *
                         4;
  return engine::Color(pixels_.at(at) / 255.0f, pixels_.at(at + 1) / 255.0f, pixels_.at(at + 2) / 255.0f,
                       pixels_.at(at + 3) / 255.0f);
}

bool OffscreenTest::Near(engine::Color actual, engine::Color expected, float tolerance) {
  // Alpha is not compared.
  return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
         std::fabs(actual.b - expected.b) <= tolerance;
}

float OffscreenTest::Ink(int y0, int y1) const {
  float ink = 0.0f;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < window_->drawableWidth(); ++x) ink += Pixel(x, y).g;
  }
  return ink;
}

float OffscreenTest::Coverage(engine::detail::Font& font, std::u32string_view characters) {
  constexpr float kSize = static_cast<float>(engine::detail::Font::kPageSize);
  float coverage = 0.0f;
  // A character that occurs twice is added twice, as it is also drawn twice.
  for (char32_t c : characters) {
    const engine::detail::Glyph& glyph = font.Find(c);
    // The glyph's corners are fractions of the page, scaled here to pixels; the upper bound is
    // left out.
    for (int y = static_cast<int>(glyph.uvMin.y * kSize); y < static_cast<int>(glyph.uvMax.y * kSize); ++y) {
      for (int x = static_cast<int>(glyph.uvMin.x * kSize); x < static_cast<int>(glyph.uvMax.x * kSize);
           ++x) {
        coverage += font.page(glyph.page).GetPixel(x, y).a;
      }
    }
  }
  return coverage;
}

}  // namespace testing_support
