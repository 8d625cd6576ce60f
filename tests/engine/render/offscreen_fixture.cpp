/*
 * Opens the offscreen window, ties the renderer to its size and turns the bytes read back into
 * colours. A test loads a scene, runs a frame, calls Capture() and then Pixel(), which sees only
 * the captured copy.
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
  StartEngine().GetSubsystem<engine::detail::RenderWorld>().SetDrawableSize(window_->drawableWidth(),
                                                                            window_->drawableHeight());
  engine().GetSubsystem<engine::detail::GuiWorld>();
  return Load(scene);
}

void OffscreenTest::Capture() { pixels_ = window_->ReadPixels(); }

// Four bytes per pixel, row after row: (240, 160) starts at (160 * 480 + 240) * 4 = 308160.
// Reading before any Capture() makes at() throw.
engine::Color OffscreenTest::Pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(window_->drawableWidth()) +
                          static_cast<std::size_t>(x)) *
                         4;
  return engine::Color(pixels_.at(at) / 255.0f, pixels_.at(at + 1) / 255.0f, pixels_.at(at + 2) / 255.0f,
                       pixels_.at(at + 3) / 255.0f);
}

// Alpha is not compared. The default tolerance lets a channel be off by two of its 255 steps.
bool OffscreenTest::Near(engine::Color actual, engine::Color expected, float tolerance) {
  return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
         std::fabs(actual.b - expected.b) <= tolerance;
}

}  // namespace testing_support
