// The game's headless run played from its menu as a player plays it: a first run from an empty store that
// gives the name and wins the first level, wins over several runs on one store that open the next group,
// and the race modes of a won level. Each script comes from the same play in this process first (MenuPlay),
// which tells when each tap can come and what the menu shows on the way; the program then plays the script
// on its own store, which the test reads back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/renderer.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "menu/level_button.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/app/menu_play.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/race/first_level_play.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scene_objects.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

using testing_support::Named;

using ::testing::ElementsAre;
using app_test::MenuPlay;

// Levels count from 0, as in the level table, so level 0 is the object named level0. The lookup is
// repeated at each call because the menu scene is loaded anew after a race.
LevelButton& Button(int level) { return *Named("level" + std::to_string(level)).GetComponent<LevelButton>(); }

// Looks at the menu's direct children and keeps their order. A match against a single name
// therefore also proves that no other panel is showing.
std::vector<std::string> ShownPanels(MainMenu& menu) {
  std::vector<std::string> shown;
  for (engine::Transform* panel : menu.transform().children()) {
    if (panel->gameObject().active()) shown.push_back(panel->gameObject().name());
  }
  return shown;
}

// The levels whose buttons take a tap now, of the twenty.
std::vector<int> OpenLevels() {
  std::vector<int> open;
  for (int level = 0; level < GameState::kLevelCount; ++level) {
    if (!Button(level).disabled) open.push_back(level);
  }
  return open;
}

// Both ends are included: Levels(0, 4) is 0, 1, 2, 3, 4.
std::vector<int> Levels(int first, int last) {
  std::vector<int> levels;
  for (int level = first; level <= last; ++level) levels.push_back(level);
  return levels;
}

// The text is read whether or not the notifier is visible, so a race without an opponent has to be
// checked by visibility instead.
std::string Caption(GameScreenRunner& runner) { return runner.gui->opponentNotifier->label->GetText(); }

// The preference store and the settings belong to the whole process, so the fixture resets the
// store before and after each test and clears the settings at the end. What one test saves cannot
// reach the next through them.
class MenuProgram : public ::testing::Test {
 protected:
  MenuProgram() { Store().Reset(); }
  ~MenuProgram() override {
    Store().Reset();
    engine::Settings::Clear();
  }

  static engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }
  std::string Prefs() const { return folder_.File("prefs.sqlite"); }

  // The program plays the script on the prefs file until the given game time.
  void RunProgram(const std::string& script, double seconds, const std::string& name) {
    const std::string scriptFile = folder_.File(name + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts to read it.
    std::ofstream(scriptFile) << script;
    const auto run = testing_support::RunProgram(
        testing_support::BuildPath("app/slipmark").string(),
        {"--headless", "--input", scriptFile, "--prefs", Prefs(), "--seconds", std::to_string(seconds), "--set",
         "server=" + server_, "--log", folder_.File(name + ".log")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }

  // The run's server: nothing answers there, in this process and in the program.
  const std::string server_ =
      "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
  // Keeps this process's play and its complaints off the terminal.
  engine::detail::LogCapture quiet_;
  testing_support::TempDir folder_;
};

// Works in two halves. The play in this process yields the script, the race time and the drawn
// line; the program then repeats the script on a prefs file of its own, and the values read back
// from that file are compared with the first half's.
TEST_F(MenuProgram, AFirstRunGivesTheNameWinsTheFirstLevelAndComesBackToItsMedal) {
  engine::Settings::Set("server", server_);
  std::string script;
  double end = 0.0;
  float playerTime = 0.0f;
  std::string line;
  {
    MenuPlay play;
    EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Main Panel"));
    play.Tap("onePlayer");
    EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Name Panel"));
    EXPECT_TRUE(play.Menu().namePanelButton->disabled) << "the name comes first";
    play.Tap("nameField");
    play.Type("Robin");
    EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Level List"));
    EXPECT_EQ(OpenLevels(), Levels(0, 4)) << "group 1 open, groups 2 to 4 locked";
    EXPECT_FALSE(Button(0).medal->IsVisible());

    play.Tap("level0");
    ASSERT_EQ(play.scene(), GameState::GetLevel(0).key);
    ASSERT_EQ(play.Runner().GetPlayers().size(), 2u) << "against the built-in line";
    ASSERT_TRUE(play.Race(race_test::FirstLevelPlay::kFingerSpeed)) << play.reason();
    // Time and line are copied here, while the race scene is still loaded; the tap on finishMenu
    // below replaces it with the menu and the runner goes with it.
    playerTime = play.Runner().GetPlayer(0).GetRaceTime();
    ASSERT_LT(playerTime, play.Runner().GetPlayer(1).GetRaceTime()) << "the stroke beats the built-in line";
    line = play.Runner().GetPlayer(0).GetPath().ToBase64();

    play.TapRaceButton("finishMenu");
    ASSERT_EQ(play.scene(), GameState::menuScene);
    EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Level List"));
    EXPECT_TRUE(Button(0).medal->IsVisible());
    const VGUIMaterialSwitch& medal = *Button(0).medal;
    // Material 1 goes with a win, just as the result read back from the store further down is 1.
    EXPECT_EQ(medal.targetRenderer->sharedMaterial(), medal.materials.at(1).get()) << "the win's medal";
    EXPECT_FALSE(Button(0).bestTimeLabel->IsVisible()) << "no score service answered";
    script = play.script();
    // Half a second of game time past the last event lets the program finish the final scene load
    // before its run ends.
    end = play.now() + 0.5;
  }
  // Drops what the play in this process saved, so that everything checked below can only have come
  // from the program's file.
  Store().Reset();

  RunProgram(script, end, "first");
  ASSERT_TRUE(Store().Open(Prefs()));
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameState::playerNameKey)), "Robin");
  GameState::ResetModes();
  const std::string key = GameState::GetLevel(0).key;
  const HiscoreList list = HiscoreList::Load(key);
  ASSERT_EQ(list.Count(), 1) << "the demonstrated race enters no score";
  const float saved = list.Get(0)->score;
  // Compares the bits, with no tolerance: near 40 s even a difference of one float step, about
  // 0.000004 s, fails. The replay has to follow the same frames exactly to pass.
  EXPECT_EQ(std::memcmp(&saved, &playerTime, sizeof saved), 0)
      << saved << " s: the program races as this process does, " << playerTime << " s";
  // The score carries the drawn line in its extra text, in the same Base64 form that the path
  // gives.
  EXPECT_EQ(list.Get(0)->extra, line);
  const std::optional<Trophy> result = Trophy::LoadFor(key, std::string(GameState::kResultKind));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->value, 1.0f);
  std::cout << "menu's first run: " << end << " s of game time" << std::endl;
}


// Four levels of the first group won against their built-in lines, each in a run of its own on one store
// that already holds the name; the runs' store is shared by the tests of the suite.
class FourWins : public MenuProgram {
 protected:
  // Four of the five levels in the first group. Level 0 is left out on purpose of the checks: it
  // must still have no result at the end.
  static constexpr int kWon[] = {1, 2, 3, 4};
  // The first level's pace loses Harbour to its built-in line; this one wins all four.
  static constexpr double kWinningPace = 200.0;

  // Plays all four wins in this process first, gathering a script for each, and then has the
  // program play them one after another on a single prefs file. It runs once for the suite, since
  // the tests only need the store that these runs leave behind.
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    engine::detail::LogCapture quiet;
    const std::string prefs = folder->File("prefs.sqlite");
    const std::string server = "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
    engine::Settings::Set("server", server);
    Store().Reset();
    // With a name already saved, onePlayer leads straight to the level list and the scripts hold
    // no typing. The program's file gets the same name below; without it the level taps would meet
    // the name panel.
    engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
    struct Run {
      std::string script;
      double end;
    };
    std::vector<Run> runs;
    // The store is not reset between these plays, so each starts with the earlier wins saved, as
    // the program's later runs do on their file.
    for (const int level : kWon) {
      MenuPlay play;
      play.Tap("onePlayer");
      play.Tap("level" + std::to_string(level));
      ASSERT_EQ(play.scene(), GameState::GetLevel(level).key);
      ASSERT_EQ(play.Runner().GetPlayers().size(), 2u) << "against the built-in line";
      ASSERT_TRUE(play.Race(kWinningPace)) << play.reason();
      ASSERT_LT(play.Runner().GetPlayer(0).GetRaceTime(), play.Runner().GetPlayer(1).GetRaceTime())
          << GameState::GetLevel(level).key << ": the stroke beats the built-in line";
      play.TapRaceButton("finishMenu");
      ASSERT_EQ(play.scene(), GameState::menuScene);
      runs.push_back({play.script(), play.now() + 0.5});
    }
    Store().Reset();
    ASSERT_TRUE(Store().Open(prefs));
    engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
    // Closed before the program opens the same file. The loop below keeps to this too: the store
    // is open here only between two runs.
    Store().Close();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::string name = "win" + std::to_string(i + 1);
      const std::string scriptFile = folder->File(name + ".txt");
      std::ofstream(scriptFile) << runs[i].script;
      const auto run = testing_support::RunProgram(
          testing_support::BuildPath("app/slipmark").string(),
          {"--headless", "--input", scriptFile, "--prefs", prefs, "--seconds", std::to_string(runs[i].end),
           "--set", "server=" + server});
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // What the menu shows on the store after each run.
      ASSERT_TRUE(Store().Open(prefs));
      {
        // The inner scope ends this menu's engine before the store under it is closed.
        MenuPlay menu;
        menu.Tap("onePlayer");
        openAfterRun.push_back(OpenLevels());
      }
      Store().Close();
      gameSeconds += runs[i].end;
    }
    // No fixture object exists yet whose destructor would clear the server setting, so it is
    // cleared here.
    engine::Settings::Clear();
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
    // Lets a repeated suite start afresh: the list would otherwise hold eight entries on the
    // second pass and not four.
    openAfterRun.clear();
  }

  // The base constructor resets the store before this opens the shared file, and TearDown closes
  // the file before the base destructor resets again, so neither reset meets it open.
  void SetUp() override { ASSERT_TRUE(Store().Open(folder->File("prefs.sqlite"))); }
  void TearDown() override { Store().Close(); }

  // The menu on the runs' store, at the mode panel of the first level won.
  static void ToModePanel(MenuPlay& play) {
    // The level tapped has a saved win, which is why the tap opens the mode panel and does not
    // load the race.
    play.Tap("onePlayer");
    play.Tap("level" + std::to_string(kWon[0]));
  }

  // Static because googletest makes a new fixture object for every test, while the runs' results
  // must last through the suite. This folder is separate from the inherited folder_, which each
  // test gets anew.
  static inline testing_support::TempDir* folder = nullptr;
  static inline std::vector<std::vector<int>> openAfterRun;
  static inline double gameSeconds = 0.0;
};

TEST_F(FourWins, TheFourthWinInTheFirstGroupOpensTheSecondInTheNextRun) {
  ASSERT_EQ(openAfterRun.size(), 4u);
  // Entry 0 is the state after the first run. Wins one to three leave levels 0 to 4 open, and the
  // fourth adds levels 5 to 9.
  for (std::size_t run = 0; run < 3; ++run) EXPECT_EQ(openAfterRun[run], Levels(0, 4)) << "after run " << run + 1;
  EXPECT_EQ(openAfterRun[3], Levels(0, 9)) << "groups 3 and 4 stay locked";
  GameState::ResetModes();
  for (const int level : kWon) {
    const std::string key = GameState::GetLevel(level).key;
    const std::optional<Trophy> result = Trophy::LoadFor(key, std::string(GameState::kResultKind));
    ASSERT_TRUE(result) << key;
    EXPECT_EQ(result->value, 1.0f) << key;
    EXPECT_EQ(HiscoreList::Load(key).Count(), 1) << key;
  }
  EXPECT_FALSE(Trophy::LoadFor(GameState::GetLevel(0).key, std::string(GameState::kResultKind)));
  std::cout << "four winning runs: " << gameSeconds << " s of game time" << std::endl;
}

// Reads the player's own best from the shared store, then starts each mode from the menu and
// checks who the opponent is by the number of racers, the caption and the opponent's time.
TEST_F(FourWins, AWonLevelOpensTheModePanelWhoseModesStartTheRacesTheyName) {
  GameState::ResetModes();
  const HiscoreList best = HiscoreList::Load(GameState::GetLevel(kWon[0]).key);
  ASSERT_EQ(best.Count(), 1);
  const float ownBest = best.Get(0)->score;
  const std::string ownLine = best.Get(0)->extra;
  {
    MenuPlay play;
    ToModePanel(play);
    EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Mode Panel"));
    EXPECT_EQ(play.scene(), GameState::menuScene) << "nothing loads before a mode is chosen";
  }
  // The stub answers with the player's own saved line, so the opponent has a path known to decode.
  // The name and the comment return in the expected caption, and 39.5 as the opponent's time.
  const scores_test::ScoreServiceStub service({{"Kim|Gold|Fast lines only|39.5|" + ownLine, 200, {}}});
  const std::string unreachable =
      "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
  // An opponentTime of -1 means that the time is not checked. The last two rows press the same
  // button: with the service answering, the opponent is Kim; with nothing there, the race falls
  // back to the local best under a caption of its own.
  const struct {
    const char* button;
    std::string server;
    std::size_t racers;
    const char* caption;
    float opponentTime;
  } cases[] = {
      {"builtinLineRace", unreachable, 2, GameScreenRunner::kBuiltinLineCaption, -1.0f},
      {"plainRace", unreachable, 1, "", -1.0f},
      {"localBestRace", unreachable, 2, GameScreenRunner::kLocalBestCaption, ownBest},
      {"onlineBestRace", service.Url(), 2, "Racing Kim: \"Fast lines only\"", 39.5f},
      {"onlineBestRace", unreachable, 2, GameScreenRunner::kFallbackCaption, ownBest},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.button) + " on " + test.server);
    engine::Settings::Set("server", test.server);
    MenuPlay play;
    ToModePanel(play);
    play.Tap(test.button);
    ASSERT_EQ(play.scene(), GameState::GetLevel(kWon[0]).key);
    GameScreenRunner& runner = play.Runner();
    // Real time passes between the frames, for the service's answer to come.
    for (int frame = 0; frame < 1000 && runner.waitingForOnline; ++frame) {
      play.engine().RunFrame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop above also stops after 1000 frames, which is at least 5 s of real time, so this
    // tells an answer from a wait that ran out.
    ASSERT_FALSE(runner.waitingForOnline);
    ASSERT_EQ(runner.GetPlayers().size(), test.racers);
    if (test.racers == 1) {
      EXPECT_FALSE(runner.gui->opponentNotifier->IsVisible());
      // Without an opponent there is no player 1 to ask for a time.
      continue;
    }
    EXPECT_EQ(Caption(runner), test.caption);
    if (test.opponentTime >= 0.0f) {
      // Exact equality holds here: 39.5 has an exact float form, and ownBest is the very value the
      // store returned.
      EXPECT_EQ(runner.GetPlayer(1).timeOverride, test.opponentTime);
    }
  }
  // Only one row names the stub's address, so more than one request would mean that its race asked
  // twice.
  EXPECT_EQ(service.bodies().size(), 1u) << "one request for the opponent";
}

// Two and then three players in one run, with a name, a win and a best time saved: the first level's
// button is hidden, no medal or time shows, and a level starts at once in no mode.
TEST_F(MenuProgram, SeveralPlayersStartALevelAtOnceWithoutTheFirstLevelMedalsOrTimes) {
  engine::Settings::Set("server", server_);
  // Used twice, for the play in this process and for the program's file, so that both start from
  // the same state. The saved win and time for level 1 are what make the hidden medal and time
  // worth checking.
  const auto saveStore = [] {
    engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
    GameState::ResetModes();
    GameState::SaveResult(GameState::GetLevel(1), 1);
    GameState::SaveTime(GameState::GetLevel(1), 30.0f);
  };
  saveStore();
  std::string script;
  double end = 0.0;
  {
    MenuPlay play;
    const struct {
      const char* countButton;
      int level;
      std::size_t racers;
    } starts[] = {{"twoPlayers", 1, 2}, {"threePlayers", 2, 3}};
    // Counts the starts expected so far. It begins at 0, so the check relies on raceStartCount
    // being 0 once the play has been made.
    int started = 0;
    for (const auto& start : starts) {
      SCOPED_TRACE(start.countButton);
      play.Tap(start.countButton);
      EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Level List"));
      EXPECT_FALSE(Named("level0").active());
      EXPECT_TRUE(Named("level1").active());
      EXPECT_FALSE(Button(1).medal->IsVisible());
      EXPECT_FALSE(Button(1).bestTimeLabel->IsVisible());
      play.Tap("level" + std::to_string(start.level));
      ASSERT_EQ(play.scene(), GameState::GetLevel(start.level).key);
      // The macro evaluates its arguments once, so the increment counts a single start.
      EXPECT_EQ(MainMenu::raceStartCount, ++started);
      EXPECT_FALSE(GameState::IsRaceBuiltinLine());
      EXPECT_FALSE(GameState::IsRaceLocalBest());
      EXPECT_FALSE(GameState::IsRaceOnlineBest());
      EXPECT_EQ(play.Runner().GetPlayers().size(), start.racers) << "the players, and no opponent";
      EXPECT_TRUE(play.Runner().IsInDrawState());
      // Leaves while the level is still waiting for a stroke, so no race is run and nothing is
      // scored.
      play.TapRaceButton("drawMenu");
      ASSERT_EQ(play.scene(), GameState::menuScene);
      EXPECT_THAT(ShownPanels(play.Menu()), ElementsAre("Level List"));
      EXPECT_EQ(MainMenu::raceStartCount, started) << "a return is no start";
      // The return from a race lands on the level list; the next round needs the panel with the
      // player count buttons.
      play.Tap("levelsBack");
    }
    script = play.script();
    end = play.now() + 0.5;
  }
  // Discards the first play's store, then writes the same starting state to the program's file and
  // closes it before the program opens it.
  Store().Reset();
  ASSERT_TRUE(Store().Open(Prefs()));
  saveStore();
  Store().Close();

  RunProgram(script, end, "several");
  std::ifstream log(folder_.File("several.log"));
  for (std::string line; std::getline(log, line);) {
    // The bracket before the word ties the match to the log's own level mark, so a message that
    // merely mentions a warning does not count.
    EXPECT_EQ(line.find("] warning: "), std::string::npos) << line;
    EXPECT_EQ(line.find("] error: "), std::string::npos) << line;
  }
  std::cout << "several players' run: " << end << " s of game time" << std::endl;
}

}  // namespace
