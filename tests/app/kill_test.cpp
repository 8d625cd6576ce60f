// The progression's runs killed with SIGKILL at seeded moments of every phase (the menu, the name entry,
// drawing, racing and the results): after each kill the store opens, every list is whole and in order,
// every win has its list entry, and the store is the uninterrupted run's at the frame before the one
// being run, or at that frame. SLIPMARK_KILLS sets how many kills (20 unless set), SLIPMARK_KILL_SEED
// the seed (1 unless set).
//
// The uninterrupted run's store at every frame comes from the same play in this process on a file of
// its own, read after every frame. The frame a kill came in is known from the killed run's log, whose
// lines carry their frame and, with tracing on, come every frame the menu's pulses run; where no line
// comes for a while, the last one is only a lower bound and the store may be that of any later frame.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_file.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/app/progression_play.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using app_test::ProgressionRun;
using app_test::StoreRows;

constexpr std::array<const char*, 5> kPhases = {"menu", "name entry", "drawing", "racing", "results"};

engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::string PhaseOf(app_test::MenuPlay& play) {
  if (play.scene() == GameState::menuScene) {
    for (engine::Transform* panel : play.Menu().transform().children()) {
      if (panel->gameObject().active() && panel->gameObject().name() == "Name Panel") return "name entry";
    }
    return "menu";
  }
  GameScreenRunner& runner = play.Runner();
  if (runner.IsInDrawState()) return "drawing";
  if (runner.IsInRaceState()) return "racing";
  if (runner.IsInFinishState()) return "results";
  return "level";
}

// The frame of the log's last whole line, 0 when there is none.
long long LastLoggedFrame(const std::string& logFile) {
  std::ifstream log(logFile);
  long long frame = 0;
  for (std::string line; std::getline(log, line);) {
    if (log.eof()) break;  // a line the kill cut short
    if (line.size() > 1 && line[0] == '[') frame = std::atoll(line.c_str() + 1);
  }
  return frame;
}

// What one run of the uninterrupted progression went through, frame by frame.
struct RunHistory {
  // Each distinct store from the frame it was first committed in; the first is the run's start.
  std::vector<std::pair<long long, StoreRows>> stores;
  // Each phase from the frame it began in.
  std::vector<std::pair<long long, std::string>> phases;
  long long frames = 0;
  double wallSeconds = 0.0;

  // The index in stores of the store committed by the end of the frame.
  std::size_t StoreAt(long long frame) const {
    std::size_t index = 0;
    while (index + 1 < stores.size() && stores[index + 1].first <= frame) ++index;
    return index;
  }
  std::string PhaseAt(long long frame) const {
    std::string phase = phases.empty() ? "menu" : phases.front().second;
    for (const auto& [from, name] : phases) {
      if (from <= frame) phase = name;
    }
    return phase;
  }
};

class KilledProgression : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::detail::LogCapture quiet;
    folder = new testing_support::TempDir;
    engine::Settings::Set("server", server);
    Store().Reset();
    const std::string reference = folder->File("reference.sqlite");
    ASSERT_TRUE(Store().Open(reference));
    const auto reader = engine::detail::PreferenceFile::Open(reference);
    histories = new std::vector<RunHistory>;
    app_test::ProgressionWatch watch;
    watch.beforeRun = [&reader](std::size_t) {
      histories->emplace_back();
      histories->back().stores.emplace_back(0, app_test::ReadStoreRows(*reader));
    };
    watch.afterFrame = [&reader](std::size_t, app_test::MenuPlay& play) {
      RunHistory& history = histories->back();
      const long long frame = engine::detail::Clock::Instance().frame();
      history.frames = frame;
      StoreRows rows = app_test::ReadStoreRows(*reader);
      if (rows != history.stores.back().second) history.stores.emplace_back(frame, std::move(rows));
      const std::string phase = PhaseOf(play);
      if (history.phases.empty() || history.phases.back().second != phase)
        history.phases.emplace_back(frame, phase);
    };
    runs = new std::vector<ProgressionRun>(app_test::PlayProgression(watch));
    Store().Reset();
    // The uninterrupted runs in the program, keeping the store each starts from and timing each.
    const std::string prefs = folder->File("prefs.sqlite");
    for (std::size_t i = 0; i < runs->size(); ++i) {
      if (i > 0) fs::copy_file(prefs, StartStore(i));
      const auto start = std::chrono::steady_clock::now();
      const ProgressionRun& run = (*runs)[i];
      ASSERT_EQ(app_test::RunInProgram(run, folder->File(run.name + ".txt"), prefs,
                                       folder->File(run.name + ".log")),
                0)
          << run.name;
      (*histories)[i].wallSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  static void TearDownTestSuite() {
    delete runs;
    delete histories;
    delete folder;
    runs = nullptr;
    histories = nullptr;
    folder = nullptr;
    engine::Settings::Clear();
  }
  void SetUp() override {
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(histories->size(), runs->size());
    engine::Settings::Set("server", server);
  }
  void TearDown() override { Store().Reset(); }

  static std::string StartStore(std::size_t run) {
    return folder->File("start" + std::to_string(run) + ".sqlite");
  }

  static inline const std::string server =
      "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
  static inline testing_support::TempDir* folder = nullptr;
  static inline std::vector<ProgressionRun>* runs = nullptr;
  static inline std::vector<RunHistory>* histories = nullptr;
  engine::detail::LogCapture quiet_;
  testing_support::TempDir folder_;
};

TEST_F(KilledProgression, AKillAtAnyFrameLeavesAWholeStoreThatLosesAtMostThatFramesChanges) {
  const int kills = EnvironmentNumber("SLIPMARK_KILLS", 20);
  const int seed = EnvironmentNumber("SLIPMARK_KILL_SEED", 1);
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  // Where each phase is: the run and its frames from and to.
  struct Stretch {
    std::size_t run;
    long long from;
    long long to;
  };
  std::map<std::string, std::vector<Stretch>> stretches;
  for (std::size_t i = 0; i < histories->size(); ++i) {
    const RunHistory& history = (*histories)[i];
    for (std::size_t p = 0; p < history.phases.size(); ++p) {
      const long long to = p + 1 < history.phases.size() ? history.phases[p + 1].first - 1 : history.frames;
      stretches[history.phases[p].second].push_back({i, history.phases[p].first, to});
    }
  }
  const std::string prefs = folder_.File("killed.sqlite");
  const std::string log = folder_.File("killed.log");
  std::map<std::string, int> killsIn;
  std::map<std::string, int> aimedAt;
  std::map<long long, int> framesBehind;
  int killed = 0;
  int endedFirst = 0;
  for (int attempt = 0; killed < kills && attempt < 3 * kills; ++attempt) {
    const std::vector<Stretch>& aimed =
        stretches[kPhases[static_cast<std::size_t>(attempt) % kPhases.size()]];
    ASSERT_FALSE(aimed.empty()) << kPhases[static_cast<std::size_t>(attempt) % kPhases.size()];
    const Stretch& stretch = aimed[std::uniform_int_distribution<std::size_t>(0, aimed.size() - 1)(random)];
    const long long frame = std::uniform_int_distribution<long long>(stretch.from, stretch.to)(random);
    const RunHistory& history = (*histories)[stretch.run];
    const ProgressionRun& run = (*runs)[stretch.run];
    for (const char* leftover : {"", "-wal", "-shm"}) fs::remove(prefs + leftover);
    fs::remove(log);
    if (fs::exists(StartStore(stretch.run))) fs::copy_file(StartStore(stretch.run), prefs);
    std::vector<std::string> arguments =
        app_test::ProgramArguments(run, folder_.File(run.name + ".txt"), prefs, log);
    arguments.insert(arguments.end(), {"--set", "trace=1"});
    const auto delay = std::chrono::duration<double>(history.wallSeconds * static_cast<double>(frame) /
                                                     static_cast<double>(history.frames));
    if (!testing_support::RunProgramKilledAfter(
            testing_support::BuildPath("app/slipmark").string(), arguments,
            std::chrono::duration_cast<std::chrono::microseconds>(delay))) {
      ++endedFirst;
      continue;
    }
    ++killed;
    aimedAt[kPhases[static_cast<std::size_t>(attempt) % kPhases.size()]] += 1;
    const long long logged = LastLoggedFrame(log);
    SCOPED_TRACE(run.name + ", killed after frame " + std::to_string(logged) + " was logged");
    ASSERT_EQ(app_test::StoreFaults(prefs), std::vector<std::string>{});
    const StoreRows rows = app_test::ReadStoreRows(prefs);
    std::size_t found = history.stores.size();
    for (std::size_t s = 0; s < history.stores.size(); ++s) {
      if (history.stores[s].second == rows) found = s;
    }
    ASSERT_LT(found, history.stores.size()) << "the store is none the uninterrupted run committed";
    ASSERT_GE(found, history.StoreAt(logged - 1)) << "the store lost a frame committed before the killed one";
    killsIn[history.PhaseAt(logged)] += 1;
    // The last store lasts to the run's end, past the frames this process played.
    if (found + 1 < history.stores.size() && history.stores[found + 1].first - 1 < logged) {
      framesBehind[logged - history.stores[found + 1].first + 1] += 1;
    }
  }
  EXPECT_EQ(killed, kills) << endedFirst << " runs ended before their kill";
  std::cout << killed << " kills (seed " << seed << ", " << endedFirst << " runs ended first):";
  for (const auto& [phase, count] : aimedAt) std::cout << " " << phase << " " << count << ",";
  std::cout << " by the phase of the last logged frame:";
  for (const auto& [phase, count] : killsIn) std::cout << " " << phase << " " << count << ",";
  std::cout << " stores behind the logged frame:";
  for (const auto& [behind, count] : framesBehind) std::cout << " " << behind << " frame(s) " << count << ",";
  std::cout << std::endl;
}

}  // namespace
