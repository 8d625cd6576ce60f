// The cost of a movie texture's frame: the game's backdrop clip (320 x 160)
// playing on the game clock, one new frame a game frame, decoded and
// converted to RGBA headless, and the same uploaded to an offscreen GL
// context (the upload waited for). Each reports the median of 480 frames in
// milliseconds and as a share of the 16.7 ms frame budget. Loading the clip,
// which decodes every frame once, is timed too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/data_source.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/engine.hpp"

namespace {

constexpr int kFrames = 480;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

const std::string& Clip() {
  static const std::string bytes = engine::detail::ReadFileBytes(SLIPMARK_ASSETS_DIR "/movies/backdrop.ogv");
  return bytes;
}

double Median(std::vector<double>& milliseconds) {
  std::nth_element(milliseconds.begin(),
                   milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2),
                   milliseconds.end());
  return milliseconds[milliseconds.size() / 2];
}

// Game frames as long as the clip's frames, so each shows the next one.
void TimeFrames(benchmark::State& state, engine::detail::Window* window) {
  engine::detail::Engine engine(engine::DataSource::OpenFolder(SLIPMARK_ASSETS_DIR));
  auto movie = engine::MovieTexture::Decode(Clip(), "backdrop.ogv");
  movie->set_loop(true);
  movie->Play();
  const double frameTime = 1.0 / movie->frameRate();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(frameTime);
    if (window != nullptr) {
      benchmark::DoNotOptimize(movie->BindableName());
      window->Finish();
    }
    const auto end = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const double median = Median(milliseconds);
  state.counters["median_ms"] = median;
  state.counters["budget_share"] = median / kFrameBudgetMs;
}

void MovieFrameHeadless(benchmark::State& state) { TimeFrames(state, nullptr); }

void MovieFrameUploadedOffscreen(benchmark::State& state) {
  std::unique_ptr<engine::detail::Window> window;
  try {
    window = engine::detail::Window::Open({1, true, false, "bench"});
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return;
  }
  TimeFrames(state, window.get());
}

void MovieLoad(benchmark::State& state) {
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::MovieTexture::Decode(Clip(), "backdrop.ogv"));
    const auto end = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["median_ms"] = Median(milliseconds);
}

}  // namespace

BENCHMARK(MovieFrameHeadless)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MovieFrameUploadedOffscreen)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MovieLoad)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
