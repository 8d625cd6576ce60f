// The game's headless run playing the whole first level from an input script, started as the menu starts
// a level that a single player has not won yet: against the level's built-in line. The demonstration
// plays, the player draws a stroke through the gates and races the built-in line, and the run keeps the
// time, the line and the win. The script comes from the same play in this process first, which tells when
// each tap can come.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/all_types.hpp"
#include "app/app_options.hpp"
#include "app/game_runner.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/math/random.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/race/first_level_play.hpp"
#include "tests/app/menu_play.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/vgui_element.hpp"

namespace {


std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The log's warning and error lines.
std::vector<std::string> Complaints(const std::string& logFile) {
  std::vector<std::string> complaints;
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);) {
    if (line.find("] warning: ") != std::string::npos || line.find("] error: ") != std::string::npos) {
      complaints.push_back(line);
    }
  }
  return complaints;
}

class FirstLevelProgram : public ::testing::Test {
 protected:
  // The level's start as the menu makes it for a level not yet won, in this process and in the run.
  static void StartAsTheMenuDoes() {
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    GameState::SelectLevel(GameState::GetLevel(0));
    GameState::SetRaceBuiltinLine();
    VGUIElement::inputLocked = false;
  }

  // Plays the level in this process first, on the run's data and seed, to know the script and the
  // figures; nothing of it stays in the preference store.
  void SetUp() override {
    RegisterAllTypes();
    engine::detail::PreferenceStore::Instance().Reset();
    StartAsTheMenuDoes();
    engine::Random::InitState(0);
    engine::detail::Engine game(engine::DataSource::Open(Data()));
    game.LoadScene(key_);
    const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
    ASSERT_EQ(runners.size(), 1u);
    GameScreenRunner& runner = *runners.front();
    ASSERT_EQ(runner.GetPlayers().size(), 2u) << "the built-in line races as the opponent";
    race_test::FirstLevelPlay play(game, runner);
    ASSERT_TRUE(play.Replay());
    ASSERT_TRUE(play.DemonstratedRace());
    demoTime_ = runner.GetPlayer(0).GetRaceTime();
    demoOpponentTime_ = runner.GetPlayer(1).GetRaceTime();
    ASSERT_TRUE(play.OwnLine());
    ASSERT_TRUE(play.OwnRace());
    resultsTime_ = engine::Time::timeAsDouble();
    playerTime_ = runner.GetPlayer(0).GetRaceTime();
    opponentTime_ = runner.GetPlayer(1).GetRaceTime();
    line_ = runner.GetPlayer(0).GetPath().ToBase64();
    std::ofstream(folder_.File("level.txt")) << play.script();
    engine::detail::PreferenceStore::Instance().Reset();
  }
  void TearDown() override {
    engine::detail::PreferenceStore::Instance().Reset();
    GameState::ResetModes();
    GameState::SetSinglePlayer();
  }

  static std::string Data() { return testing_support::BuildPath("app/slipmark.pak").string(); }

  const std::string key_ = GameState::GetLevel(0).key;
  // Keeps this process's play and the run off the terminal.
  engine::detail::LogCapture quiet_;
  testing_support::TempDir folder_;
  double resultsTime_ = 0.0;
  float demoTime_ = 0.0f;
  float demoOpponentTime_ = 0.0f;
  float playerTime_ = 0.0f;
  float opponentTime_ = 0.0f;
  std::string line_;
};

TEST_F(FirstLevelProgram, PlaysTheDemonstrationAndThePlayersWinOverTheBuiltinLineAndSavesThem) {
  ASSERT_LT(playerTime_, opponentTime_) << "the player's line beats the built-in one";
  AppOptions options;
  options.headless = true;
  options.scene = key_;
  options.inputScript = folder_.File("level.txt");
  options.prefsFile = folder_.File("prefs.sqlite");
  options.logFile = folder_.File("run.log");
  options.dataPath = Data();
  options.seconds = resultsTime_ + 1.0;
  StartAsTheMenuDoes();
  ASSERT_EQ(RunHeadless(options, RegisterAllTypes), 0);

  ASSERT_TRUE(std::filesystem::exists(options.logFile));
  EXPECT_EQ(Complaints(options.logFile), std::vector<std::string>{});
  auto& store = engine::detail::PreferenceStore::Instance();
  ASSERT_TRUE(store.Open(options.prefsFile));
  const HiscoreList list = HiscoreList::Load(key_);
  ASSERT_EQ(list.Count(), 1) << "the demonstrated race enters no score";
  const float saved = list.Get(0)->score;
  EXPECT_EQ(std::memcmp(&saved, &playerTime_, sizeof saved), 0)
      << saved << " s: the run races as this process does, " << playerTime_ << " s";
  EXPECT_EQ(list.Get(0)->extra, line_);
  const std::optional<Trophy> result = Trophy::LoadFor(key_, std::string(GameState::kResultKind));
  ASSERT_TRUE(result) << "the level is won";
  EXPECT_EQ(result->value, 1.0f);
  store.Close();

  std::cout << "first level run: demonstrated race " << Fixed(demoTime_) << " s (built-in line "
            << Fixed(demoOpponentTime_) << " s), own race " << Fixed(playerTime_) << " s (built-in line "
            << Fixed(opponentTime_) << " s), results at " << Fixed(resultsTime_) << " s of game time"
            << std::endl;
}

}  // namespace
