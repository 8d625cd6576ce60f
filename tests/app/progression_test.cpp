// The whole progression played by the program, one run per race on one store, from an empty store to all
// twenty levels won and every group open, then the other race modes; and the same scripts played twice,
// which leave the same saved data and the same logs. The scripts come from the shared recording.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/app/progression_play.hpp"
#include "tests/app/progression_recording.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/parallel_jobs.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::ProgressionRun;

engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }

// The levels the menu opens for the wins saved in the open store.
std::vector<int> OpenLevels() {
  GameState::ResetModes();
  GameState::LoadResults();
  GameState::ComputeLocks();
  std::vector<int> open;
  for (int level = 0; level < GameState::kLevelCount; ++level) {
    if (!GameState::GetLevel(level).locked) open.push_back(level);
  }
  return open;
}

// Group 1, and each group after one with four wins.
std::vector<int> OpenAfterWins(int wins) {
  std::vector<int> open;
  for (int level = 0; level < GameState::kLevelCount; ++level) {
    const int group = level / GameState::levelsPerGroup;
    if (group == 0 || wins >= group * GameState::levelsPerGroup - 1) open.push_back(level);
  }
  return open;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Progression : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::Set("server", recording_.server); }
  void TearDown() override {
    Store().Reset();
    engine::Settings::Clear();
  }

  // Every run of the program on one store in the folder, each checked by check once it has ended.
  void PlayAll(const std::string& folder, const std::function<void(std::size_t)>& check,
               const std::vector<std::string>& further = {}) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const ProgressionRun& run = runs_[i];
      SCOPED_TRACE(run.name);
      ASSERT_EQ(PlayInProgram(run, folder, further), 0);
      check(i);
      if (HasFatalFailure()) return;
    }
  }
  static int PlayInProgram(const ProgressionRun& run, const std::string& folder,
                           const std::vector<std::string>& further) {
    return app_test::RunInProgram(run, folder + "/" + run.name + ".txt", folder + "/prefs.sqlite",
                                  folder + "/" + run.name + ".log", further);
  }

  const app_test::ProgressionRecording& recording_ = app_test::SharedProgression();
  const std::vector<ProgressionRun>& runs_ = recording_.runs;
  engine::detail::LogCapture quiet_;
  testing_support::TempDir folder_;
};

TEST_F(Progression, EveryLevelIsWonRunByRunAndEachGroupOpensThenTheOtherModesSaveWhatTheyRace) {
  const std::string prefs = folder_.File("prefs.sqlite");
  app_test::StoreRows before;
  double gameSeconds = 0.0;
  PlayAll(folder_.path().string(), [&](std::size_t i) {
    const ProgressionRun& run = runs_[i];
    gameSeconds += run.seconds;
    EXPECT_EQ(app_test::StoreFaults(prefs), std::vector<std::string>{});
    const app_test::StoreRows after = app_test::ReadStoreRows(prefs);
    ASSERT_TRUE(Store().Open(prefs));
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameState::playerNameKey)),
              app_test::kProgressionName);
    const int wins = std::min<int>(static_cast<int>(i) + 1, GameState::kLevelCount);
    EXPECT_EQ(OpenLevels(), OpenAfterWins(wins));
    for (int level = 0; level < GameState::kLevelCount; ++level) {
      const std::optional<Trophy> result =
          Trophy::LoadFor(GameState::GetLevel(level).key, std::string(GameState::kResultKind));
      EXPECT_EQ(result && result->value == 1.0f, level < wins) << GameState::GetLevel(level).key;
    }
    const HiscoreList list = HiscoreList::Load(GameState::GetLevel(run.level).key);
    if (run.players > 1) {
      EXPECT_EQ(after, before) << "a race of several players saves nothing";
    } else {
      // Against the own best line the race is a new one of its own, placed by its time.
      const int entries = i < GameState::kLevelCount ? 1 : 2;
      ASSERT_EQ(list.Count(), entries);
      int placed = -1;
      for (int e = 0; e < entries; ++e) {
        if (SameBits(list.Get(e)->score, run.playerTime) && list.Get(e)->extra == run.line) placed = e;
      }
      EXPECT_NE(placed, -1) << "the program races as this process does, " << run.playerTime << " s";
    }
    Store().Reset();
    before = after;
  });
  std::cout << "progression: " << runs_.size() << " runs, " << gameSeconds << " s of game time" << std::endl;
}

// A clean run logs nothing of its own, so both runs trace every frame the behaviours trace. The two
// stores are played side by side, each in its own programs, run after run.
TEST_F(Progression, TheSameScriptsTwiceSaveTheSameDataAndWriteTheSameLogs) {
  const std::vector<std::string> tracing = {"--set", "trace=1"};
  const testing_support::TempDir second;
  const std::array<std::string, 2> folders = {folder_.path().string(), second.path().string()};
  // For each of the two, the store after every run, up to the first run that did not end well.
  std::array<std::vector<app_test::StoreRows>, 2> rows;
  std::array<std::string, 2> failed;
  testing_support::RunJobsInParallel(folders.size(), folders.size(), [&](std::size_t side) {
    for (const ProgressionRun& run : runs_) {
      if (PlayInProgram(run, folders[side], tracing) != 0) {
        failed[side] = run.name;
        return;
      }
      rows[side].push_back(app_test::ReadStoreRows(folders[side] + "/prefs.sqlite"));
    }
  });
  ASSERT_EQ(failed, (std::array<std::string, 2>{})) << "the runs that exited with a failure";
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const std::string& name = runs_[i].name;
    SCOPED_TRACE(name);
    EXPECT_EQ(rows[1][i], rows[0][i]);
    const std::string log = testing_support::FileBytes(second.File(name + ".log"));
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log, testing_support::FileBytes(folder_.File(name + ".log")));
  }
}

}  // namespace
