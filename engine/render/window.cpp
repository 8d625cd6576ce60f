/*
 * Opens an SDL window with a GL context, shows and reads back its frames, and turns SDL's events
 * into InputEvents. Window::Open starts video, sets the GL attributes, then makes the window and
 * its context; the destructor takes both down. A graphics-context flag, raised by Open and lowered
 * by the destructor, keeps a second window from opening meanwhile. A WindowInputFeed sample runs
 * the script, applies the polled events to the InputState, then passes the cursor and screen saver
 * flags back to the window.
 */
#include "engine/render/window.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/device/device_world.hpp"
#include "engine/render/graphics_context.hpp"
#include "engine/render/system_info.hpp"
#include "engine/scene/engine.hpp"

namespace engine::detail {

namespace {

constexpr int kLogicalWidth = static_cast<int>(InputState::kScreenWidth);
constexpr int kLogicalHeight = static_cast<int>(InputState::kScreenHeight);

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // plain char can hold in non-ASCII key names.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// SDL's video and its GL library stay loaded for the rest of the process once
// started: the GL driver keeps allocations for its whole life, and unloading
// it would only turn them into leaks (and make the next window slower).
void StartVideo(bool offscreen) {
  // -1 until a start succeeds, then 0 for the display or 1 for offscreen. A start that throws
  // leaves it at -1, so the next call tries again from the top.
  static int startedOffscreen = -1;
  if (startedOffscreen == (offscreen ? 1 : 0)) return;
  if (startedOffscreen != -1) {
    throw std::runtime_error(std::string("this process already shows ") +
                             (offscreen ? "a window on the display" : "offscreen windows"));
  }
  // SDL_Init picks the video driver, so the hint has to be set before it.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL cannot start video: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; a player
  // would be left with an invisible game.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw std::runtime_error("there is no display to open a window on (run with --headless or --screenshot FILE)");
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    throw std::runtime_error(std::string("SDL cannot load OpenGL: ") + SDL_GetError());
  }
  startedOffscreen = offscreen ? 1 : 0;
}

// Needs a current context. glGetString gives null on failure, which must not reach std::string's
// constructor.
std::string GlString(GLenum which) {
  const GLubyte* text = glGetString(which);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (HasGraphicsContext()) throw std::runtime_error("a window is already open");
  if (options.scale < 1) throw std::runtime_error("the window scale must be at least 1");
  StartVideo(options.offscreen);
  // SDL reads these attributes while it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawable can have more pixels than the window has units: drawing
  // and ReadPixels go by the drawable size, pointer positions by the window size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kLogicalWidth * options.scale, kLogicalHeight * options.scale, flags);
  if (window == nullptr) {
    throw std::runtime_error(std::string("SDL cannot open a window: ") + SDL_GetError());
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    // Copied before the window is destroyed, since later SDL calls may overwrite the error text.
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    throw std::runtime_error("SDL cannot make an OpenGL 3.3 core context: " + reason);
  }
  // True only if SDL accepted the interval; offscreen windows never ask for it. In every other
  // case the interval is set to 0 rather than left to the driver's default.
  const bool vsync = !options.offscreen && options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  SetGraphicsContext(true);
  // Works here because SDL_GL_CreateContext has already made the new context current.
  SetGraphicsDevice(GlString(GL_RENDERER), GlString(GL_VENDOR));
  // SDL sends SDL_TEXTINPUT, the source of Text events, only while text input is on.
  if (!options.offscreen) SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(window, context, vsync, options.offscreen));
}

Window::Window(SDL_Window* window, void* context, bool vsync, bool offscreen)
    : window_(window), context_(context), vsync_(vsync), offscreen_(offscreen) {}

// Lowers the flag first, which lets Open succeed again, then deletes the context before the window
// it was made for.
Window::~Window() {
  SetGraphicsContext(false);
  SetGraphicsDevice("", "");
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

int Window::drawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(window_, &width, nullptr);
  return width;
}

int Window::drawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &height);
  return height;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  // An offscreen window draws into an EGL pbuffer, whose swap does nothing:
  // without a flush llvmpipe keeps queueing every frame's commands unrun, and
  // the process grows by a frame's worth of them each frame.
  if (offscreen_) glFlush();
}

void Window::Finish() const { glFinish(); }

// On a display window, call this before Present: a swap leaves the back buffer's contents
// undefined. The window's own framebuffer must be bound for reading, as GL_BACK names no buffer of
// a framebuffer object.
std::vector<std::uint8_t> Window::ReadPixels() const {
  const int width = drawableWidth();
  const int height = drawableHeight();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // No padding between rows, so the data fills the vector exactly: 960 x 640 pixels take 2,457,600
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Undoes the letterboxing. In a 1200 x 640 window the scale is min(2.5, 2) = 2 and each side bar
// is 120 wide, so the point (120, 0) becomes x = 0.5 / 2 = 0.25 and, with y flipped, 320 - 0.25 =
// 319.75. The added 0.5 aims at the pixel's centre.
bool Window::MapPointer(int windowX, int windowY, InputEvent& event) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A window without area would make the scale zero and the divisions below meaningless; the
  // caller then drops the event.
  if (width <= 0 || height <= 0) return false;
  const float scale = std::min(static_cast<float>(width) / InputState::kScreenWidth,
                               static_cast<float>(height) / InputState::kScreenHeight);
  const float left = (static_cast<float>(width) - InputState::kScreenWidth * scale) / 2.0f;
  const float top = (static_cast<float>(height) - InputState::kScreenHeight * scale) / 2.0f;
  // Points in the bars count as the nearest edge of the screen.
  const float x =
      std::clamp((static_cast<float>(windowX) + 0.5f - left) / scale, 0.0f, InputState::kScreenWidth);
  const float y =
      std::clamp((static_cast<float>(windowY) + 0.5f - top) / scale, 0.0f, InputState::kScreenHeight);
  event.position = Vector2(x, InputState::kScreenHeight - y);
  return true;
}

// Drains SDL's queue; the events of one call all carry the same frameTime and keep SDL's order.
std::vector<InputEvent> Window::PollEvents(double frameTime) {
  std::vector<InputEvent> events;
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl) != 0) {
    InputEvent event;
    event.time = frameTime;
    switch (sdl.type) {
      case SDL_QUIT:
        event.kind = InputEvent::Kind::Quit;
        events.push_back(event);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (sdl.button.button != SDL_BUTTON_LEFT) break;
        event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up;
        if (MapPointer(sdl.button.x, sdl.button.y, event)) events.push_back(event);
        break;
      case SDL_MOUSEMOTION:
        event.kind = InputEvent::Kind::Move;
        if (MapPointer(sdl.motion.x, sdl.motion.y, event)) events.push_back(event);
        break;
      case SDL_TEXTINPUT:
        event.kind = InputEvent::Kind::Text;
        event.text = sdl.text.text;
        events.push_back(event);
        break;
      // Key repeats are not filtered, so a held key gives further Key events. A key that types a
      // character can give both a Key and a Text event.
      case SDL_KEYDOWN:
        event.kind = sdl.key.keysym.sym == SDLK_ESCAPE ? InputEvent::Kind::Quit : InputEvent::Kind::Key;
        if (event.kind == InputEvent::Kind::Key) event.text = KeyName(sdl.key.keysym.sym);
        events.push_back(event);
        break;
      default:
        break;
    }
  }
  return events;
}

void Window::FollowScreenSettings(bool cursorShown, bool screenCanDarken) {
  if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != cursorShown) {
    SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
  }
  if ((SDL_IsScreenSaverEnabled() == SDL_TRUE) != screenCanDarken) {
    if (screenCanDarken) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }
}

// Only a reference to the window is kept, so the window must outlive the feed; the script may be
// null.
WindowInputFeed::WindowInputFeed(Window& window, std::unique_ptr<InputFeed> script)
    : window_(window), script_(std::move(script)) {}

void WindowInputFeed::Sample(double frameTime, InputState& state) {
  if (script_) script_->Sample(frameTime, state);
  for (const InputEvent& event : window_.PollEvents(frameTime)) state.Apply(event);
  // Reading the flag makes no device world: until something sets it, the screen may darken.
  const Engine* engine = Engine::TryCurrent();
  const DeviceWorld* device = engine != nullptr ? engine->FindSubsystem<DeviceWorld>() : nullptr;
  // Without an engine or a device world, the screen may darken.
  const bool screenCanDarken = device == nullptr || device->screenCanDarken;
  window_.FollowScreenSettings(state.cursorShown(), screenCanDarken);
}

}  // namespace engine::detail
