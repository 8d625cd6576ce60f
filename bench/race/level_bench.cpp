// Every level of the level table, read from the game's data archive as the
// game reads it: its scene loaded in a fresh headless engine up to the end of
// its first frame, and a whole race of its built-in line, raced by a single
// player from the go to the end of the line's last lap. The race is reported
// as simulated seconds per wall second; a course below the target, or whose
// race never ends, is flagged, and then the program exits with 1. A level
// without a scene or without a built-in line is reported and skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/race/level_race.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/engine.hpp"
#include "game/game_state.hpp"
#include "game/level_data.hpp"
#include "game/path_point.hpp"
#include "lines/level_paths.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
// Loads timed per level; each is a cold load, the first of its engine.
constexpr int kLoads = 5;
// Every course's whole race must simulate faster than this.
constexpr double kSimulatedPerWallTarget = 1000.0;
// Game time after which a race still going is taken to be stuck.
constexpr float kRaceLimit = 600.0f;

// What was measured of one level, or why it was not. A level fails when its
// scene is there but does not load, or its race does not set up or not end.
struct LevelFigures {
  std::optional<double> loadMilliseconds;
  std::optional<double> raceSeconds;
  std::optional<double> simulatedPerWall;
  std::string loadNote;
  std::string raceNote;
  bool failed = false;
};

// Ends the level's run, noting why in note (one of the figures' notes).
void Fail(benchmark::State& state, LevelFigures& figures, std::string& note, std::string why) {
  note = std::move(why);
  figures.failed = true;
  state.SkipWithError(note.c_str());
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Timed by hand (UseManualTime): an engine's start and end are not part of it.
void LoadToFirstFrame(benchmark::State& state, const LevelData& level, LevelFigures& figures) {
  std::unique_ptr<engine::detail::Engine> engine;
  double seconds = 0.0;
  for (auto _ : state) {
    engine.reset();
    bench::StartLevel(level);
    engine = bench::StartEngine();
    const auto start = Clock::now();
    try {
      engine->LoadScene(level.key);
      engine->RunFrame(kFrame);
    } catch (const std::exception& error) {
      Fail(state, figures, figures.loadNote, std::string("the scene does not load: ") + error.what());
      return;
    }
    const double load = SecondsSince(start);
    state.SetIterationTime(load);
    seconds += load;
  }
  figures.loadMilliseconds = 1000.0 * seconds / static_cast<double>(state.iterations());
}

// Timed by hand, from the go to the line's end.
void WholeRace(benchmark::State& state, const LevelData& level, const std::vector<PathPoint>& line,
               LevelFigures& figures) {
  std::unique_ptr<bench::LevelRace> race;
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    race.reset();
    try {
      race = std::make_unique<bench::LevelRace>(level, line);
    } catch (const std::exception& error) {
      Fail(state, figures, figures.raceNote, std::string("the race does not set up: ") + error.what());
      return;
    }
    race->Go();
    const auto start = Clock::now();
    const std::optional<double> raced = race->RunToEnd(kRaceLimit);
    if (!raced) {
      Fail(state, figures, figures.raceNote,
           "the race did not end in " + std::to_string(static_cast<int>(kRaceLimit)) + " s of game time");
      return;
    }
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    wall += seconds;
    simulated += *raced;
  }
  figures.raceSeconds = simulated / static_cast<double>(state.iterations());
  figures.simulatedPerWall = simulated / wall;
  state.counters["simulatedSecondsPerWallSecond"] = *figures.simulatedPerWall;
  state.counters["raceSeconds"] = *figures.raceSeconds;
}

// The scenes the archive can load by name.
std::vector<std::string> SceneNames() {
  auto engine = bench::StartEngine();
  return engine->sceneNames();
}

// Registers the level's benchmarks, or notes why one is left out.
void RegisterLevel(const LevelData& level, const std::vector<std::string>& scenes, LevelFigures& figures) {
  if (std::ranges::find(scenes, level.key) == scenes.end()) {
    figures.loadNote = "no scene in the data archive";
    return;
  }
  benchmark::RegisterBenchmark(("LoadToFirstFrame/" + level.key).c_str(),
                               [&level, &figures](benchmark::State& state) {
                                 LoadToFirstFrame(state, level, figures);
                               })
      ->Iterations(kLoads)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  std::optional<std::vector<PathPoint>> line = LevelPaths::GetPath(level.key);
  // The game races no line of fewer than two points either.
  if (!line || line->size() < 2) {
    figures.raceNote = line ? "the built-in line has fewer than two points" : "no built-in line";
    return;
  }
  benchmark::RegisterBenchmark(("WholeRace/" + level.key).c_str(),
                               [&level, &figures, line = std::move(*line)](benchmark::State& state) {
                                 WholeRace(state, level, line, figures);
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// One row per level; true when some course is below the target or failed.
bool PrintSummary(std::span<const LevelData> levels, const std::vector<LevelFigures>& figures) {
  std::printf("\n%-12s %9s %9s %15s\n", "level", "load ms", "race s", "game s / wall s");
  bool flagged = false;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const LevelFigures& f = figures[i];
    flagged = flagged || f.failed;
    const char* failed = f.failed ? "  FAILED" : "";
    std::printf("%-12s ", levels[i].key.c_str());
    if (!f.loadMilliseconds) {
      std::printf("%s%s\n", f.loadNote.empty() ? "not run" : f.loadNote.c_str(), failed);
      continue;
    }
    std::printf("%9.1f ", *f.loadMilliseconds);
    if (!f.simulatedPerWall) {
      std::printf("%s%s\n", f.raceNote.empty() ? "race not run" : f.raceNote.c_str(), failed);
      continue;
    }
    const bool slow = *f.simulatedPerWall < kSimulatedPerWallTarget;
    flagged = flagged || slow;
    std::printf("%9.2f %15.0f%s\n", *f.raceSeconds, *f.simulatedPerWall, slow ? "  BELOW TARGET" : "");
  }
  std::printf("target: every whole race above %.0f game seconds per wall second\n", kSimulatedPerWallTarget);
  return flagged;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SetUpHeadlessGame();

  std::vector<std::string> scenes;
  try {
    scenes = SceneNames();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "level_bench: %s\n", error.what());
    return 1;
  }
  const std::span<const LevelData> levels = GameState::GetLevels();
  std::vector<LevelFigures> figures(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) RegisterLevel(levels[i], scenes, figures[i]);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return PrintSummary(levels, figures) ? 1 : 0;
}
