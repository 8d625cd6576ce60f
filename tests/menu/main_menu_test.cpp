// The menu scene's paths: the first showing and a return after a race, the
// name asked before the level list or changed from the main panel, the level
// choice of one player and of several with the race modes it leaves for the
// level scene, and the count of started races.

#include "menu/main_menu.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "tests/menu/menu_scene.hpp"
#include "widgets/vgui_text_input.hpp"

namespace {

using ::testing::ElementsAre;
using Panels = std::vector<std::string>;

class MainMenuTest : public menu_test::MenuScene {
 protected:
  static bool Visible(const std::string& name) { return Named(name).active(); }
  static bool LevelButtonShown(int i) { return Visible("level" + std::to_string(i)); }
  // Compares all three flags at once, so a mode left on beside the expected one fails too.
  static bool Modes(bool builtinLine, bool localBest, bool onlineBest) {
    return GameState::IsRaceBuiltinLine() == builtinLine && GameState::IsRaceLocalBest() == localBest &&
           GameState::IsRaceOnlineBest() == onlineBest;
  }
  // The fallback "none" keeps a name that was never saved apart from one saved as empty.
  static std::string SavedName() {
    return engine::PlayerPrefs::GetString(std::string(GameState::playerNameKey), "none");
  }
};

TEST_F(MainMenuTest, AFirstShowingStaysOnTheMainPanelWithTheModesClearedAndTheExtraItemGone) {
  // A mode and a lap count left over from earlier, set before loading so that the menu has
  // something to clear.
  GameState::SetRaceLocalBest();
  GameState::SetLaps(5);
  MainMenu& menu = LoadMenu();
  EXPECT_THAT(ShownPanels(), ElementsAre("Main Panel"));
  EXPECT_TRUE(Modes(false, false, false));
  EXPECT_EQ(GameState::GetLaps(), 1);
  EXPECT_FALSE(menu.extraItem) << "the extra item's object is destroyed at wake-up";
  EXPECT_FALSE(Visible("Loading"));
  EXPECT_THAT(Complaints(), ElementsAre());
}

TEST_F(MainMenuTest, TheExtraItemStaysWhenTheGameShowsIt) {
  GameState::showMenuExtra = true;
  MainMenu& menu = LoadMenu();
  // The flag is static, so it is put back before the check; the menu has already read it while
  // loading.
  GameState::showMenuExtra = false;
  EXPECT_TRUE(menu.extraItem);
}

// The name is not trimmed: a single space counts as a name, and only a missing or zero-length one
// is asked for.
TEST_F(MainMenuTest, OnlyAnEmptySavedNameIsAskedForFirst) {
  const struct {
    const char* saved;  // null: nothing saved
    bool asked;
  } cases[] = {{nullptr, true}, {"", true}, {" ", false}, {"   ", false}, {"Robin", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved == nullptr ? "nothing saved" : "saved '" + std::string(c.saved) + "'");
    // Removes the name the previous case saved, which the case with nothing saved depends on.
    engine::PlayerPrefs::DeleteAll();
    if (c.saved != nullptr) SaveName(c.saved);
    MainMenu& menu = LoadMenu();
    EXPECT_EQ(menu.askNameFirst, c.asked);
    // Choosing a count is what leads on to either panel; loading alone only decides askNameFirst.
    menu.SetPlayerCount(1);
    EXPECT_THAT(ShownPanels(), ElementsAre(c.asked ? "Name Panel" : "Level List"));
  }
}

TEST_F(MainMenuTest, AFirstRunAsksTheNameWithItsButtonDisabledThenShowsTheLevelListForTheCount) {
  MainMenu& menu = LoadMenu();
  Tap("twoPlayers");
  EXPECT_THAT(ShownPanels(), ElementsAre("Name Panel"));
  // The count is stored before the name is asked, which lets the menu go straight on to the level
  // list afterwards.
  EXPECT_EQ(GameState::GetPlayerCount(), 2);
  // With no name yet there is nothing to go back with, so the panel's button is disabled and its
  // overlay shown.
  EXPECT_TRUE(menu.namePanelButton->disabled);
  EXPECT_TRUE(Visible("nameBackOverlay"));

  Tap("nameField");
  // Type ends with the return key, which saves the name and closes the panel.
  Type("Robin");
  EXPECT_EQ(SavedName(), "Robin");
  EXPECT_EQ(On<VGUITextInput>("nameInput").label->GetText(), "Robin");
  EXPECT_FALSE(menu.askNameFirst);
  EXPECT_THAT(ShownPanels(), ElementsAre("Level List")) << "no second choice of the count";
  EXPECT_EQ(GameState::GetPlayerCount(), 2);
  EXPECT_FALSE(LevelButtonShown(0)) << "the first level is a single player's";
  EXPECT_TRUE(LevelButtonShown(1));
  EXPECT_THAT(Complaints(), ElementsAre());
}

TEST_F(MainMenuTest, TheNamePanelFromTheMainPanelHasItsButtonEnabledAndReturnsThereWithTheModesCleared) {
  SaveName("Robin");
  MainMenu& menu = LoadMenu();
  Tap("nameButton");
  EXPECT_THAT(ShownPanels(), ElementsAre("Name Panel"));
  EXPECT_FALSE(menu.namePanelButton->disabled);
  EXPECT_FALSE(Visible("nameBackOverlay"));
  EXPECT_EQ(On<VGUITextInput>("nameInput").label->GetText(), "Robin") << "the saved name is shown";

  // Set while the name panel is open, to show that returning to the main panel clears the modes
  // again.
  GameState::SetRaceOnlineBest();
  Tap("nameField");
  Type("Kim");
  // Typing adds to the shown name, so "Robin" and "Kim" give "RobinKim".
  EXPECT_EQ(SavedName(), "RobinKim") << "the keyboard starts with the name shown";
  EXPECT_THAT(ShownPanels(), ElementsAre("Main Panel"));
  EXPECT_TRUE(Modes(false, false, false));

  Tap("nameButton");
  Tap("nameBack");
  EXPECT_THAT(ShownPanels(), ElementsAre("Main Panel")) << "back without a change";
}

TEST_F(MainMenuTest, AReturnFromARaceOpensTheLevelListForTheSameCountWithTheLocksRecomputed) {
  SaveName("Robin");
  for (int level = 0; level < 4; ++level) SaveWin(level);
  // A start count above zero is how the menu recognises a return from a race. It is read on
  // loading, so it has to be set before LoadMenu.
  MainMenu::raceStartCount = 1;
  GameState::SetPlayerCount(3);
  // Set after the wins are saved, because SaveWin clears the modes.
  GameState::SetRaceOnlineBest();
  LoadMenu();
  EXPECT_THAT(ShownPanels(), ElementsAre("Level List"));
  EXPECT_EQ(GameState::GetPlayerCount(), 3);
  EXPECT_TRUE(Modes(false, false, false));
  EXPECT_FALSE(LevelButtonShown(0));
  for (int level = 1; level < GameState::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Levels 1 to 9 are open, the first group and the second, and those from 10 on stay locked.
    EXPECT_EQ(On<LevelButton>("level" + std::to_string(level)).disabled, level >= 10)
        << "four wins in the first group open the second";
  }
}

TEST_F(MainMenuTest, AReturnWithoutASavedNameAsksForItFirst) {
  // A return from a race does not skip the name: the panel comes first and the level list follows
  // with the count still 2.
  MainMenu::raceStartCount = 2;
  GameState::SetPlayerCount(2);
  LoadMenu();
  EXPECT_THAT(ShownPanels(), ElementsAre("Name Panel"));
  Tap("nameField");
  Type("Ash");
  EXPECT_THAT(ShownPanels(), ElementsAre("Level List"));
  EXPECT_EQ(GameState::GetPlayerCount(), 2);
}

TEST_F(MainMenuTest, ASinglePlayerRacesALevelNotYetWonAtOnceAgainstItsBuiltinLine) {
  SaveName("Robin");
  // Sets the keys that results are saved under, so it has to come before SaveResult.
  GameState::ResetModes();
  GameState::SaveResult(GameState::GetLevel(2), 0);
  const struct {
    int level;
    // -1 is a level with no saved result and 0 one saved without a win; both start at once,
    // without the mode panel.
    int result;
  } cases[] = {{1, -1}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    MainMenu& menu = LoadMenu();
    Tap("onePlayer");
    ASSERT_EQ(GameState::GetLevel(c.level).result, c.result);
    const int started = MainMenu::raceStartCount;
    // Click runs no frame, so the hidden panels and the loading indicator can be checked before
    // the level scene replaces the menu. Tap would play frames and load it first.
    Click("level" + std::to_string(c.level));
    EXPECT_THAT(ShownPanels(), ElementsAre()) << "every panel is hidden";
    EXPECT_TRUE(menu.loadingIndicator->IsVisible());
    EXPECT_EQ(MainMenu::raceStartCount, started + 1);
    // Compares addresses: the current level is the game's own record, not a copy.
    EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(c.level));
    EXPECT_EQ(GameState::GetLaps(), GameState::GetLevel(c.level).laps);
    EXPECT_TRUE(Modes(true, false, false));
    EXPECT_EQ(SceneAfterFrame(), GameState::GetLevel(c.level).key);
    EXPECT_TRUE(Modes(true, false, false)) << "the level scene reads the mode";
  }
}

TEST_F(MainMenuTest, AWonLevelShowsTheModePanelAndLoadsNothingUntilAModeIsChosen) {
  SaveName("Robin");
  SaveWin(3);
  LoadMenu();
  Tap("onePlayer");
  Tap("level3");
  EXPECT_THAT(ShownPanels(), ElementsAre("Mode Panel"));
  // A frame passes and the menu scene is still loaded, so opening the mode panel has asked for no
  // load.
  EXPECT_EQ(SceneAfterFrame(), GameState::menuScene);
  EXPECT_EQ(MainMenu::raceStartCount, 0);
  // The level is already chosen while the mode panel is open; the mode button only adds the mode.
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(3));
  Tap("modeBack");
  EXPECT_THAT(ShownPanels(), ElementsAre("Level List"));
  EXPECT_TRUE(LevelButtonShown(0));
}

TEST_F(MainMenuTest, EachModeButtonStartsTheWonLevelInItsMode) {
  SaveName("Robin");
  SaveWin(4);
  const struct {
    const char* button;
    bool builtinLine, localBest, onlineBest;
  } cases[] = {{"builtinLineRace", true, false, false},
               {"plainRace", false, false, false},
               {"localBestRace", false, true, false},
               {"onlineBestRace", false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case needs a fresh menu, since the one before ended in the level scene. From the second
    // case on the menu loads as a return from a race.
    MainMenu& menu = LoadMenu();
    menu.SetPlayerCount(1);
    menu.OnLevelPressed(4);
    ASSERT_THAT(ShownPanels(), ElementsAre("Mode Panel"));
    // Left from an earlier choice: the own best line turns the online one off.
    GameState::raceOnlineBest = c.localBest;
    Click(c.button);
    // The flags are checked before a frame runs, while the menu is still the loaded scene.
    EXPECT_TRUE(Modes(c.builtinLine, c.localBest, c.onlineBest));
    EXPECT_THAT(ShownPanels(), ElementsAre());
    EXPECT_TRUE(menu.loadingIndicator->IsVisible());
    EXPECT_EQ(SceneAfterFrame(), GameState::GetLevel(4).key);
  }
  // Four cases give four starts, so opening the mode panel is not counted as one.
  EXPECT_EQ(MainMenu::raceStartCount, 4);
}

TEST_F(MainMenuTest, SeveralPlayersStartAnyOpenLevelAtOnceWithNoModeAndNoMedalOrTime) {
  SaveName("Robin");
  // Level 1 has both a medal and a time to hide; without them the checks below would pass for any
  // count.
  SaveWin(1, 42.9f);
  MainMenu& menu = LoadMenu();
  Tap("threePlayers");
  EXPECT_FALSE(LevelButtonShown(0));
  for (int level = 1; level < GameState::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string button = "level" + std::to_string(level);
    EXPECT_FALSE(Visible(button + "Medal"));
    EXPECT_FALSE(Visible(button + "Time"));
    EXPECT_TRUE(Visible(button + "Laps"));
  }
  Click("level1");
  // One player would get the mode panel for this won level; several players go straight to the
  // race.
  EXPECT_TRUE(Modes(false, false, false)) << "even on a won level";
  EXPECT_TRUE(menu.loadingIndicator->IsVisible());
  EXPECT_EQ(MainMenu::raceStartCount, 1);
  EXPECT_EQ(SceneAfterFrame(), GameState::GetLevel(1).key);
}

TEST_F(MainMenuTest, TheFirstLevelComesBackForASinglePlayerAfterSeveral) {
  SaveName("Robin");
  MainMenu& menu = LoadMenu();
  menu.SetPlayerCount(2);
  EXPECT_FALSE(LevelButtonShown(0));
  // Goes back to the main panel, where the count is chosen, before choosing again.
  menu.ShowMainPanel();
  menu.SetPlayerCount(1);
  EXPECT_TRUE(LevelButtonShown(0));
  EXPECT_FALSE(GameState::IsMultiplayer());
}

TEST_F(MainMenuTest, EveryStartIsCountedForTheRun) {
  SaveName("Robin");
  const struct {
    int players;
    // Level 0 is used only with one player, as it is hidden for several. No level here is won, so
    // each press starts a race at once.
    int level;
  } starts[] = {{1, 0}, {2, 1}, {3, 2}, {1, 3}};
  int count = 0;
  for (const auto& start : starts) {
    SCOPED_TRACE(std::to_string(start.players) + " players");
    // Every start uses a newly loaded menu, so the count has to survive the scene change and
    // cannot live in the menu object.
    MainMenu& menu = LoadMenu();
    menu.SetPlayerCount(start.players);
    menu.OnLevelPressed(start.level);
    EXPECT_EQ(MainMenu::raceStartCount, ++count);
  }
}

}  // namespace
