#include "app/game_runner.hpp"

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/random.hpp"
#include "engine/prefs/default_preference_path.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_error.hpp"

namespace {

constexpr double kHeadlessFrameTime = 1.0 / 60.0;

std::filesystem::path DefaultDataPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "slipmark.pak";
}

// Everything a run holds, released in the right order when it ends.
class Run {
 public:
  explicit Run(const AppOptions& options) {
    if (!options.logFile.empty()) engine::detail::SetLogFile(options.logFile);
    engine::Settings::Clear();
    for (const auto& [key, value] : options.settings) engine::Settings::Set(key, value);
    engine::Random::InitState(options.seed);
    engine::detail::PreferenceStore::Instance().Open(
        options.prefsFile.empty() ? engine::detail::DefaultPreferencePath() : options.prefsFile);
  }
  ~Run() {
    engine_.reset();
    engine::detail::PreferenceStore::Instance().Close();
    engine::detail::CloseLogFile();
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  engine::detail::Engine& Start(std::unique_ptr<engine::DataSource> data) {
    engine_ = std::make_unique<engine::detail::Engine>(std::move(data));
    return *engine_;
  }

 private:
  std::unique_ptr<engine::detail::Engine> engine_;
};

bool RunIsOver(const AppOptions& options, long long framesRun) {
  if (options.frames && framesRun >= *options.frames) return true;
  constexpr double kTolerance = 1e-9;
  return options.seconds && engine::detail::Clock::Instance().frameTime() + kTolerance >= *options.seconds;
}

}  // namespace

int RunHeadless(const AppOptions& options, const TypeRegistration& registerTypes) {
  try {
    registerTypes();
    auto data = engine::DataSource::Open(options.dataPath.empty() ? DefaultDataPath() : std::filesystem::path(options.dataPath));
    std::unique_ptr<engine::detail::InputScript> script;
    if (!options.inputScript.empty()) {
      script = std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Load(options.inputScript));
    }

    Run run(options);
    engine::detail::Engine& engine = run.Start(std::move(data));
    if (script) engine.SetInputFeed(std::move(script));
    const auto& names = engine.sceneNames();
    if (options.scene.empty() && names.empty()) throw engine::SceneError("the data holds no scene");
    engine.LoadScene(options.scene.empty() ? names.front() : options.scene);

    for (long long frame = 0; !RunIsOver(options, frame) && !engine.quitRequested(); ++frame) {
      engine.RunFrame(kHeadlessFrameTime);
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "slipmark: " << error.what() << "\n";
    return 1;
  }
}
