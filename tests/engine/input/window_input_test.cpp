// The window's input: SDL's mouse events through the window's feed into the
// per-frame input state.

#include <gtest/gtest.h>

#include <memory>

#include <SDL2/SDL.h>

#include "engine/input/input.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/window.hpp"

namespace {

using engine::Input;
using engine::detail::InputState;
using engine::detail::Window;
using engine::detail::WindowInputFeed;

void PushButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A quick click whose press and release SDL delivers before one frame's input: the release comes a frame
// later.
TEST(WindowInput, AClickWithinOneFrameIsThePressHeldThenTheReleaseInTheNextFrame) {
  const std::unique_ptr<Window> window = Window::Open({1, true, false, "test"});
  WindowInputFeed feed(*window, nullptr);
  InputState& state = InputState::Instance();
  state.Reset();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // Window pixel (99, 19) of the 480 x 320 window is logical (99.5, 300.5).
  PushButton(SDL_MOUSEBUTTONDOWN, 99, 19);
  PushButton(SDL_MOUSEBUTTONUP, 99, 19);
  state.BeginFrame();
  feed.Sample(0.1, state);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(99.5f, 300.5f, 0));

  state.BeginFrame();
  feed.Sample(0.2, state);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
