// The cost of one frame: the demo scene rendered offscreen at 960 x 640 (GPU
// work included) and the same frame headless, and the menu and a course
// (Quarry, its race about to go) offscreen at 960 x 640. Each reports the
// median of 600 frames in milliseconds; a frame must stay well under 16.7 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/all_types.hpp"
#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"
#include "engine/data/data_source.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/engine.hpp"
#include "game/game_state.hpp"

namespace {

// Both benchmarks pass this to Iterations, so each takes exactly 600 samples whatever a frame
// costs, and the median index is fixed too.
constexpr int kFrames = 600;
constexpr double kFrameTime = 1.0 / 60.0;

std::unique_ptr<engine::detail::Engine> StartScene(engine::detail::Window* window, const char* scene) {
  RegisterAllTypes();
  // Frames are timed, not heard.
  engine::Settings::Set(engine::SettingTable::mute, "1");
  engine::detail::PreferenceStore::Instance().Reset();
  auto engine = std::make_unique<engine::detail::Engine>(engine::DataSource::OpenFolder(SLIPMARK_ASSETS_DIR));
  if (window != nullptr) {
    engine->GetSubsystem<engine::detail::RenderWorld>().SetDrawableSize(window->drawableWidth(),
                                                                        window->drawableHeight());
  }
  engine->GetSubsystem<engine::detail::GuiWorld>();
  engine->LoadScene(scene);
  return engine;
}

// Runs one fixed 1/60 s step per iteration, so the simulated time does not depend on how fast the
// machine is. Present and Finish sit between the two clock reads, which puts their cost inside the
// sample.
void TimeFrames(benchmark::State& state, engine::detail::Engine& engine, engine::detail::Window* window) {
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(kFrameTime);
    if (window != nullptr) {
      window->Present();
      window->Finish();
    }
    const auto end = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    // SetIterationTime takes seconds while the vector holds milliseconds: a 4 ms frame is reported
    // here as 0.004 and stored above as 4.0.
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  // Only the middle element has to be in its sorted place, so a full sort is not needed. With 600
  // samples the index is 300, the upper of the two middle values. At least one sample is required.
  std::nth_element(milliseconds.begin(),
                   milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2),
                   milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
}

void TimeOffscreen(benchmark::State& state, const char* scene) {
  auto window = engine::detail::Window::Open({2, true, false, "bench"});
  auto engine = StartScene(window.get(), scene);
  TimeFrames(state, *engine, window.get());
  engine.reset();
}

void DemoFrameHeadless(benchmark::State& state) {
  auto engine = StartScene(nullptr, "demo");
  TimeFrames(state, *engine, nullptr);
}

void DemoFrameOffscreen960x640(benchmark::State& state) { TimeOffscreen(state, "demo"); }

void MenuFrameOffscreen960x640(benchmark::State& state) { TimeOffscreen(state, "Menu"); }

// As a single player meets it from the menu: the level chosen, the racer waiting for the go.
void CourseFrameOffscreen960x640(benchmark::State& state) {
  GameState::ResetModes();
  GameState::SetSinglePlayer();
  GameState::SelectLevelByKey("Quarry");
  TimeOffscreen(state, "Quarry");
}

}  // namespace

BENCHMARK(DemoFrameHeadless)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DemoFrameOffscreen960x640)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFrameOffscreen960x640)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CourseFrameOffscreen960x640)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
