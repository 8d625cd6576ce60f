// The progression's runs killed with SIGKILL at seeded moments of every phase (the menu, the name entry,
// drawing, racing and the results): after each kill the store opens, every list is whole and in order,
// every win has its list entry, and the store is the uninterrupted run's at the frame before the one
// being run, or at that frame. SLIPMARK_KILLS sets how many kills (20 unless set), SLIPMARK_KILL_SEED
// the seed (1 unless set).
//
// The uninterrupted run's store at every frame comes from the progression's recording, read from its file
// after every frame, and so does the store each run starts from. The frame a kill came in is known from
// the killed run's log, whose lines carry their frame and, with tracing on, come every frame the menu's
// pulses run; where no line comes for a while, the last one is only a lower bound and the store may be
// that of any later frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/app/menu_trace.hpp"
#include "tests/app/progression_play.hpp"
#include "tests/app/progression_recording.hpp"
#include "tests/support/parallel_jobs.hpp"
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

// Program runs at once: each mostly waits for its program, and the kills' delays are taken from runs timed
// as many at a time as the kills run.
constexpr std::size_t kRunsAtOnce = 6;

class KilledProgression : public ::testing::Test {
 protected:
  // The uninterrupted runs in the program, each on a copy of the store it starts from, timed.
  static void SetUpTestSuite() {
    const app_test::ProgressionRecording& recording = app_test::SharedProgression();
    engine::Settings::Set("server", recording.server);
    folder = new testing_support::TempDir;
    wallSeconds = new std::vector<double>(recording.runs.size());
    std::vector<int> exitCodes(recording.runs.size());
    testing_support::RunJobsInParallel(recording.runs.size(), kRunsAtOnce, [&](std::size_t i) {
      const ProgressionRun& run = recording.runs[i];
      const std::string prefs = folder->File(run.name + ".sqlite");
      if (i > 0) fs::copy_file(recording.StartStore(i), prefs);
      const auto start = std::chrono::steady_clock::now();
      exitCodes[i] = app_test::RunInProgram(run, folder->File(run.name + ".txt"), prefs,
                                            folder->File(run.name + ".log"));
      (*wallSeconds)[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    for (std::size_t i = 0; i < exitCodes.size(); ++i) {
      ASSERT_EQ(exitCodes[i], 0) << recording.runs[i].name;
    }
  }
  static void TearDownTestSuite() {
    delete wallSeconds;
    delete folder;
    wallSeconds = nullptr;
    folder = nullptr;
    engine::Settings::Clear();
  }
  void SetUp() override {
    ASSERT_NE(wallSeconds, nullptr);
    engine::Settings::Set("server", recording_.server);
  }
  void TearDown() override { Store().Reset(); }

  static inline testing_support::TempDir* folder = nullptr;
  static inline std::vector<double>* wallSeconds = nullptr;
  const app_test::ProgressionRecording& recording_ = app_test::SharedProgression();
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
  for (std::size_t i = 0; i < recording_.histories.size(); ++i) {
    const app_test::RunHistory& history = recording_.histories[i];
    for (std::size_t p = 0; p < history.phases.size(); ++p) {
      const long long to = p + 1 < history.phases.size() ? history.phases[p + 1].first - 1 : history.frames;
      stretches[history.phases[p].second].push_back({i, history.phases[p].first, to});
    }
  }
  // Each attempt's aim, drawn in turn whatever the kills find, so that a seed always aims the same.
  struct Attempt {
    const char* phase = nullptr;
    std::size_t run = 0;
    long long frame = 0;
    bool killed = false;
    std::string prefs;
    std::string log;
  };
  const auto aim = [&](int index) {
    const char* phase = kPhases[static_cast<std::size_t>(index) % kPhases.size()];
    const std::vector<Stretch>& aimed = stretches[phase];
    if (aimed.empty()) throw std::runtime_error(std::string("no run goes through the phase ") + phase);
    const Stretch& stretch = aimed[std::uniform_int_distribution<std::size_t>(0, aimed.size() - 1)(random)];
    Attempt attempt;
    attempt.phase = phase;
    attempt.run = stretch.run;
    attempt.frame = std::uniform_int_distribution<long long>(stretch.from, stretch.to)(random);
    return attempt;
  };
  const auto kill = [&](Attempt& attempt, std::size_t index) {
    const ProgressionRun& run = recording_.runs[attempt.run];
    const std::string name = "killed" + std::to_string(index);
    attempt.prefs = folder_.File(name + ".sqlite");
    attempt.log = folder_.File(name + ".log");
    if (fs::exists(recording_.StartStore(attempt.run)))
      fs::copy_file(recording_.StartStore(attempt.run), attempt.prefs);
    std::vector<std::string> arguments =
        app_test::ProgramArguments(run, folder_.File(name + ".txt"), attempt.prefs, attempt.log);
    arguments.insert(arguments.end(), {"--set", "trace=1"});
    const auto delay =
        std::chrono::duration<double>((*wallSeconds)[attempt.run] * static_cast<double>(attempt.frame) /
                                      static_cast<double>(recording_.histories[attempt.run].frames));
    attempt.killed = testing_support::RunProgramKilledAfter(
        testing_support::BuildPath("app/slipmark").string(), arguments,
        std::chrono::duration_cast<std::chrono::microseconds>(delay));
  };
  // As many attempts at once as kills are still wanted, until they are made or three times as many
  // attempts have been.
  std::vector<Attempt> attempts;
  int killed = 0;
  while (killed < kills && attempts.size() < static_cast<std::size_t>(3 * kills)) {
    const std::size_t first = attempts.size();
    const std::size_t wanted = std::min(static_cast<std::size_t>(kills - killed), 3 * kills - first);
    for (std::size_t i = 0; i < wanted; ++i) attempts.push_back(aim(static_cast<int>(first + i)));
    testing_support::RunJobsInParallel(wanted, kRunsAtOnce,
                                       [&](std::size_t i) { kill(attempts[first + i], first + i); });
    for (std::size_t i = first; i < attempts.size(); ++i) killed += attempts[i].killed ? 1 : 0;
  }
  std::map<std::string, int> killsIn;
  std::map<std::string, int> aimedAt;
  std::map<long long, int> framesBehind;
  int endedFirst = 0;
  for (const Attempt& attempt : attempts) {
    if (!attempt.killed) {
      ++endedFirst;
      continue;
    }
    aimedAt[attempt.phase] += 1;
    const app_test::RunHistory& history = recording_.histories[attempt.run];
    // The frame of the log's last whole line, 0 when there is none.
    const long long logged = std::max(0LL, app_test::MenuTrace::LastFrame(attempt.log, true));
    SCOPED_TRACE(recording_.runs[attempt.run].name + ", killed after frame " + std::to_string(logged) +
                 " was logged");
    ASSERT_EQ(app_test::StoreFaults(attempt.prefs), std::vector<std::string>{});
    const StoreRows rows = app_test::ReadStoreRows(attempt.prefs);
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
