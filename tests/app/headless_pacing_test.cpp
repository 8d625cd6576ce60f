// A headless run paces its frames to real time only while a web request is in flight: an opponent-line
// request that a stand-in service answers after 0.5 s of real time spends about as much game time and
// arrives long before the client's 25 s time-out, and a run with no request keeps its full speed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/all_types.hpp"
#include "app/app_options.hpp"
#include "app/game_runner.hpp"
#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "online/network_hiscores.hpp"
#include "scores/hiscore_list.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The frame of the first log line that holds the text.
std::optional<long> FrameOf(const std::string& logFile, std::string_view text) {
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);) {
    if (line.find(text) != std::string::npos) return std::stol(line.substr(1, line.find(']') - 1));
  }
  return std::nullopt;
}

class HeadlessPacing : public ::testing::Test {
 protected:
  HeadlessPacing() {
    Store().Reset();
    GameState::ResetModes();
  }
  ~HeadlessPacing() override {
    Store().Reset();
    GameState::ResetModes();
  }

  static engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }

  // A best time on the level, as a race against the online best needs.
  void SaveBestTime() {
    ASSERT_TRUE(Store().Open(Prefs()));
    HiscoreList best(key_);
    best.Insert(std::make_unique<HiscoreEntry>("Robin", 40.0f, 0, ""), HiscoreListSortOrder::Ascending, 3);
    best.Save();
    Store().Close();
  }

  // The level started as the menu starts it, in the modes set since ResetModes.
  AppOptions LevelRun(double seconds) const {
    GameState::SelectLevel(GameState::GetLevel(1));
    AppOptions options;
    options.headless = true;
    options.scene = key_;
    options.prefsFile = Prefs();
    options.logFile = folder_.File("run.log");
    options.dataPath = testing_support::BuildPath("app/slipmark.pak").string();
    options.seconds = seconds;
    return options;
  }

  std::string Prefs() const { return folder_.File("prefs.sqlite"); }

  const std::string key_ = GameState::GetLevel(1).key;
  // Keeps the run's lines off the terminal.
  engine::detail::LogCapture quiet_;
  testing_support::TempDir folder_;
};

TEST_F(HeadlessPacing, ARequestInFlightGetsItsTimeInRealSeconds) {
  const std::string line = engine::Base64Encode(std::vector<std::uint8_t>(10 * 5, 7));
  const scores_test::ScoreServiceStub service(
      {{"Kim|Gold|Fast lines only|39.5|" + line, 200, std::chrono::milliseconds(500)}});
  SaveBestTime();
  GameState::SetRaceOnlineBest();
  AppOptions options = LevelRun(5.0);
  options.settings = {{"server", service.Url()}};

  const auto start = Clock::now();
  ASSERT_EQ(RunHeadless(options, RegisterAllTypes), 0);
  const double realSeconds = std::chrono::duration<double>(Clock::now() - start).count();

  EXPECT_EQ(service.replied(), 1);
  const std::optional<long> posted = FrameOf(options.logFile, NetworkHiscores::kWithoutLocationLog);
  const std::optional<long> replied = FrameOf(options.logFile, NetworkHiscores::kReplyLog);
  ASSERT_TRUE(posted && replied) << "the reply came within the run";
  EXPECT_FALSE(FrameOf(options.logFile, NetworkHiscores::kTransportErrorLog));
  // Frames of 1/60 s: the half second of real time is about as much game time, not hundreds of frames.
  EXPECT_GE(*replied - *posted, 30);
  EXPECT_LE(*replied - *posted, 60);
  EXPECT_GE(realSeconds, 0.5);
}

TEST_F(HeadlessPacing, ARunWithoutARequestKeepsItsFullSpeed) {
  const auto start = Clock::now();
  ASSERT_EQ(RunHeadless(LevelRun(20.0), RegisterAllTypes), 0);
  // Paced, 20 s of game time would take 20 s.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 10.0);
}

}  // namespace
