// The pointer and screen saver flags the game sets reach SDL through the
// window, from the next frame's input on.

#include <gtest/gtest.h>

#include <memory>

#include <SDL2/SDL.h>

#include "engine/device/device_settings.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/window.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::DeviceSettings;
using engine::Screen;
using engine::detail::Window;
using engine::detail::WindowInputFeed;

bool SdlShowsCursor() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
bool SdlAllowsScreenSaver() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

class WindowScreenSettings : public testing_support::EngineTest {
 protected:
  WindowScreenSettings() : window_(Window::Open({1, true, false, "test"})) {
    WriteScene("a", R"({"objects": []})");
    Load("a");
    engine().SetInputFeed(std::make_unique<WindowInputFeed>(*window_, nullptr));
  }
  ~WindowScreenSettings() override { engine().SetInputFeed(nullptr); }

 private:
  std::unique_ptr<Window> window_;
};

// SDL holds the screen saver off once video starts; the game's default lets it run.
TEST_F(WindowScreenSettings, TheFirstFrameShowsThePointerAndLetsTheScreenDarken) {
  SDL_DisableScreenSaver();
  SDL_ShowCursor(SDL_DISABLE);
  RunFrames(1);
  EXPECT_TRUE(SdlShowsCursor());
  EXPECT_TRUE(SdlAllowsScreenSaver());
}

TEST_F(WindowScreenSettings, EachChangeOfTheFlagsReachesSdlInTheNextFrame) {
  RunFrames(1);
  struct Step {
    bool cursorShown;
    bool screenCanDarken;
  };
  for (const Step step : {Step{false, true}, Step{false, false}, Step{true, false}, Step{true, true}}) {
    Screen::set_showCursor(step.cursorShown);
    DeviceSettings::set_screenCanDarken(step.screenCanDarken);
    RunFrames(1);
    EXPECT_EQ(SdlShowsCursor(), step.cursorShown) << step.cursorShown << step.screenCanDarken;
    EXPECT_EQ(SdlAllowsScreenSaver(), step.screenCanDarken) << step.cursorShown << step.screenCanDarken;
  }
}

// Something else in the process changing SDL's state is put back by the next frame.
TEST_F(WindowScreenSettings, TheWindowKeepsSdlOnTheFlagsFrameAfterFrame) {
  Screen::set_showCursor(false);
  DeviceSettings::set_screenCanDarken(false);
  RunFrames(1);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_EnableScreenSaver();
  RunFrames(1);
  EXPECT_FALSE(SdlShowsCursor());
  EXPECT_FALSE(SdlAllowsScreenSaver());
}

}  // namespace
