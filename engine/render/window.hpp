#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, the 480 x 320
// screen scaled by a whole factor. Offscreen windows use SDL's offscreen
// video driver (EGL on Mesa's llvmpipe), so screenshots need no display.
// One window exists at a time; while it does, HasGraphicsContext() is true.
// Once a process has opened a window, SDL video and its GL library stay
// loaded until it ends, and later windows must be of the same kind
// (offscreen or on the display).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_state.hpp"
#include "engine/math/rect.hpp"

struct SDL_Window;

namespace engine::detail {

struct WindowOptions {
  int scale = 2;
  bool offscreen = false;
  bool vsync = true;
  std::string title = "Slipmark";
};

class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int drawableWidth() const;
  int drawableHeight() const;
  // True when the swap waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // Shows the drawn frame; offscreen, hands it to the driver to be drawn.
  void Present();
  // Waits until everything sent to the GPU is drawn, so a timed frame includes it.
  void Finish() const;
  // The drawn frame as RGBA bytes, bottom row first.
  std::vector<std::uint8_t> ReadPixels() const;

  // The events since the last call, pointer positions mapped into the
  // letterboxed logical screen (origin bottom left); the close button and
  // Escape give Quit.
  std::vector<InputEvent> PollEvents(double frameTime);

  // Shows or hides the system pointer over the window and lets the screen
  // saver run or holds it off; SDL is told only when a flag differs from
  // what it already does.
  void FollowScreenSettings(bool cursorShown, bool screenCanDarken);

 private:
  Window(SDL_Window* window, void* context, bool vsync, bool offscreen);
  bool MapPointer(int windowX, int windowY, InputEvent& event) const;

  SDL_Window* window_;
  void* context_;
  bool vsync_;
  bool offscreen_;
};

// Input from the window, after the events of an input script when one is given.
// Each sample also hands the window the pointer and screen saver flags the
// game set, the latter only while an engine runs (they are its settings).
class WindowInputFeed final : public InputFeed {
 public:
  WindowInputFeed(Window& window, std::unique_ptr<InputFeed> script);
  void Sample(double frameTime, InputState& state) override;

 private:
  Window& window_;
  std::unique_ptr<InputFeed> script_;
};

}  // namespace engine::detail
