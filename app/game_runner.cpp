/*
 * Plays the game from start to exit code, either without a window or in one. Both entry points
 * register the types, build a Run that sets up the process-wide services, start the engine and
 * then step it frame by frame until a limit is reached or the game quits. They differ in where the
 * frame time comes from and in what is done after each frame. An exception derived from
 * std::exception ends in Fail, after the Run has been torn down.
 */
#include "app/game_runner.hpp"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/settings_check.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/settings_file.hpp"
#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/random.hpp"
#include "engine/net/net_world.hpp"
#include "engine/prefs/default_preference_path.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_error.hpp"

namespace {

constexpr double kFixedFrameTime = 1.0 / 60.0;

// Follows the Linux link to the running program, so the working directory does not matter:
// /opt/game/slipmark gives /opt/game/slipmark.pak.
std::filesystem::path DefaultDataPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "slipmark.pak";
}

// Everything a run holds, released in the right order when it ends: the
// engine first (its objects and subsystems), then the window that holds the
// graphics context they used.
class Run {
 public:
  // The order matters: the log opens first to catch what the later steps report, and the settings
  // must be complete before they are checked and before trace is read from them.
  explicit Run(const AppOptions& options) {
    if (!options.logFile.empty()) engine::detail::SetLogFile(options.logFile);
    // Settings are process-wide, so values left from an earlier run have to go first.
    engine::Settings::Clear();
    for (const auto& [key, value] : options.settings) engine::Settings::Set(key, value);
    // The file fills in only what the command line left unset.
    engine::SettingsFile::LoadDefault();
    CheckSettings();
    // Headless and screenshot runs are not for listening.
    if (options.mute || options.headless || !options.screenshot.empty()) {
      // Set after the command line and the file, so that neither one's value for mute stands.
      engine::Settings::Set(engine::SettingTable::mute, "1");
    }
    engine::detail::SetTraceEnabled(engine::Settings::IsOn(engine::SettingTable::trace));
    engine::Random::InitState(options.seed);
    engine::detail::PreferenceStore::Instance().Open(
        options.prefsFile.empty() ? engine::detail::DefaultPreferencePath() : options.prefsFile);
  }
  // The preferences close only after the engine has gone, so objects can still reach them while
  // they are torn down. The log file closes last and still receives what the steps before it
  // write.
  ~Run() {
    engine_.reset();
    window_.reset();
    engine::detail::PreferenceStore::Instance().Close();
    engine::detail::SetTraceEnabled(false);
    engine::detail::EndRepeatedWarnings();
    engine::detail::CloseLogFile();
  }
  // Ending a Run closes process-wide services, so there must be no second copy to close them
  // again.
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void OpenWindow(const engine::detail::WindowOptions& options) {
    window_ = engine::detail::Window::Open(options);
  }
  engine::detail::Window* window() const { return window_.get(); }

  // Starts the engine with its input and loads the first scene.
  engine::detail::Engine& StartEngine(const AppOptions& options) {
    auto data = engine::DataSource::Open(options.dataPath.empty() ? DefaultDataPath()
                                                                  : std::filesystem::path(options.dataPath));
    // Stays null for a run with neither script nor window; the engine is then given no feed.
    std::unique_ptr<engine::detail::InputFeed> feed;
    if (!options.inputScript.empty()) {
      feed = std::make_unique<engine::detail::InputScript>(
          engine::detail::InputScript::Load(options.inputScript));
    }
    // The window's feed takes over the script's feed, which may be null, so a script can also play
    // in a window. It is built on the window itself, which therefore has to outlive the engine.
    if (window_) feed = std::make_unique<engine::detail::WindowInputFeed>(*window_, std::move(feed));
    engine_ = std::make_unique<engine::detail::Engine>(std::move(data));
    if (feed) engine_->SetInputFeed(std::move(feed));
    // The results are dropped: the calls are there to have the subsystems in place before the
    // scene loads. A headless run asks for no renderer here.
    if (window_) engine_->GetSubsystem<engine::detail::RenderWorld>();
    engine_->GetSubsystem<engine::detail::GuiWorld>();
    const auto& names = engine_->sceneNames();
    // Guards front() below, which must not be called on an empty list. A scene named on the
    // command line goes to LoadScene as it is.
    if (options.scene.empty() && names.empty()) throw engine::SceneError("the data holds no scene");
    engine_->LoadScene(options.scene.empty() ? names.front() : options.scene);
    return *engine_;
  }

 private:
  // Declared before the engine because members are destroyed in reverse order, which matches the
  // order in the destructor.
  std::unique_ptr<engine::detail::Window> window_;
  std::unique_ptr<engine::detail::Engine> engine_;
};

// The cast drops the fraction of a clock tick: with a clock that counts nanoseconds, 1/60 s
// becomes 16,666,666 ns.
std::chrono::steady_clock::duration FixedFrameDuration() {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFixedFrameTime));
}

// FindSubsystem may return null, which counts as no requests.
bool RequestsInFlight(const engine::detail::Engine& engine) {
  const auto* net = engine.FindSubsystem<engine::detail::NetWorld>();
  return net != nullptr && net->requestsInFlight() > 0;
}

// Asked before each frame with the number already run, so "--frames 0" runs none. If both limits
// are given, the first one reached ends the run; with neither, only the game's own quit does.
bool RunIsOver(const AppOptions& options, long long framesRun) {
  if (options.frames && framesRun >= *options.frames) return true;
  // Sixty steps of 1/60 s may add up to slightly less than 1 in floating point; without the
  // tolerance "--seconds 1" could then run a 61st frame.
  constexpr double kTolerance = 1e-9;
  return options.seconds && engine::detail::Clock::Instance().frameTime() + kTolerance >= *options.seconds;
}

int Fail(const std::exception& error) {
  std::cerr << "slipmark: " << error.what() << "\n";
  return 1;
}

}  // namespace

int RunHeadless(const AppOptions& options, const TypeRegistration& registerTypes) {
  try {
    // Inside the try block, so that a failed registration is reported like any other error, and
    // ahead of StartEngine, whose scene names these classes.
    registerTypes();
    Run run(options);
    engine::detail::Engine& engine = run.StartEngine(options);
    auto frameStart = std::chrono::steady_clock::now();
    for (long long frame = 0; !RunIsOver(options, frame) && !engine.quitRequested(); ++frame) {
      engine.RunFrame(kFixedFrameTime);
      // A web request's time-out is game time: unpaced frames would spend it
      // before a real server could answer.
      if (RequestsInFlight(engine)) std::this_thread::sleep_until(frameStart + FixedFrameDuration());
      // Taken after the wait, so each wait covers one frame only. A frame that took 5 ms sleeps
      // for about 11.7 ms more; one that took longer than 1/60 s does not sleep, as sleep_until
      // returns at once for a time that has passed.
      frameStart = std::chrono::steady_clock::now();
    }
    return 0;
  } catch (const std::exception& error) {
    return Fail(error);
  }
}

int RunWindowed(const AppOptions& options, const TypeRegistration& registerTypes) {
  using Clock = std::chrono::steady_clock;
  try {
    registerTypes();
    const bool screenshot = !options.screenshot.empty();
    Run run(options);
    // The window must be open before StartEngine, which looks at it to choose the input feed and
    // the renderer.
    run.OpenWindow({options.scale, screenshot, true, "Slipmark"});
    engine::detail::Window& window = *run.window();
    engine::detail::Engine& engine = run.StartEngine(options);
    auto& renderer = engine.GetSubsystem<engine::detail::RenderWorld>();

    // Without vsync the loop paces itself to 60 frames a second.
    const auto pacing = FixedFrameDuration();
    auto last = Clock::now();
    for (long long frame = 0; !RunIsOver(options, frame) && !engine.quitRequested(); ++frame) {
      // Asked again every frame, so a change of the window's size reaches the renderer before it
      // draws.
      renderer.SetDrawableSize(window.drawableWidth(), window.drawableHeight());
      // Screenshot runs keep this fixed step, so a given frame number stands for the same game
      // time on a fast or slow machine: 30 frames are 0.5 s.
      double frameTime = kFixedFrameTime;
      if (!screenshot) {
        const auto now = Clock::now();
        frameTime = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first frame has no previous one to measure from.
        if (frame == 0) frameTime = kFixedFrameTime;
      }
      engine.RunFrame(frameTime);
      // The loop counts from 0 and the option from 1, so the default of 1 matches the first pass.
      // The pixels are read before Present, while they are still those of the frame just drawn.
      if (screenshot && frame + 1 == options.screenshotFrame) {
        engine::detail::WritePng(options.screenshot, window.drawableWidth(), window.drawableHeight(),
                                 window.ReadPixels());
        return 0;
      }
      window.Present();
      // last holds the start of this frame, so the time spent on the frame counts towards the 1/60
      // s. Screenshot runs do not wait.
      if (!window.vsync() && !screenshot) std::this_thread::sleep_until(last + pacing);
    }
    // A screenshot run gets here only if a limit or a quit came first, as with "--frames 5
    // --screenshot-frame 10". Returning 1 lets a calling script notice that no file was written.
    if (screenshot) {
      std::cerr << "slipmark: the run ended before frame " << options.screenshotFrame
                << "; no screenshot written\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    return Fail(error);
  }
}
