// The loop between the menu and the level scenes with the game's own data: a
// level chosen in the menu loads, the race screen's Menu buttons lead back to
// the level list for the same players, its Race again button loads the same
// level in the same mode, and the progress reset goes through its own scene
// and back to a menu that asks for the name again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/menu/menu_scene.hpp"
#include "widgets/vgui_popup.hpp"

namespace {

using ::testing::ElementsAre;

class MenuLoopTest : public menu_test::MenuScene {
 protected:
  MenuLoopTest() { SaveName("Robin"); }

  // Chooses the level in a freshly loaded menu and returns the level scene's runner.
  GameScreenRunner& StartLevel(int players, int level) {
    LoadMenu().SetPlayerCount(players);
    Click("level" + std::to_string(level));
    EXPECT_EQ(SceneAfterFrame(), GameState::GetLevel(level).key);
    return Runner();
  }
  static GameScreenRunner& Runner() {
    const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
    if (runners.size() != 1) throw std::runtime_error("not one runner in the scene");
    return *runners.front();
  }
};

TEST_F(MenuLoopTest, TheRaceScreensMenuButtonsLeadBackToTheLevelListForTheSamePlayers) {
  // The drawing panel's and the results' Menu buttons.
  for (const char* button : {"drawMenu", "finishMenu"}) {
    SCOPED_TRACE(button);
    const int started = MainMenu::raceStartCount;
    StartLevel(2, 1);
    Click(button);
    EXPECT_EQ(SceneAfterFrame(), GameState::menuScene);
    EXPECT_EQ(MainMenu::raceStartCount, started + 1);
    EXPECT_THAT(ShownPanels(), ElementsAre("Level List"));
    EXPECT_EQ(GameState::GetPlayerCount(), 2);
    EXPECT_FALSE(Named("level0").active());
    EXPECT_TRUE(Named("level1").active());
  }
}

TEST_F(MenuLoopTest, TheRaceAgainButtonLoadsTheSameLevelInTheSameModeWithoutAMenuStart) {
  const GameScreenRunner* first = &StartLevel(1, 2);
  ASSERT_TRUE(GameState::IsRaceBuiltinLine());
  Click("reloadButton");
  EXPECT_EQ(SceneAfterFrame(), GameState::GetLevel(2).key);
  EXPECT_NE(&Runner(), first) << "a new scene";
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(2));
  EXPECT_TRUE(GameState::IsRaceBuiltinLine());
  EXPECT_EQ(MainMenu::raceStartCount, 1);
}

TEST_F(MenuLoopTest, TheProgressResetIsConfirmedInAPopupThenWipesAndLeadsBackToAMenuAskingTheName) {
  SaveWin(0, 30.0f);
  LoadMenu();
  Tap("extrasButton");
  EXPECT_THAT(ShownPanels(), ElementsAre("Extra Panel"));

  // Kept: the popup goes and nothing loads.
  Tap("resetButton");
  RunFrames(20);
  ASSERT_TRUE(On<VGUIPopup>("Reset Popup").ready);
  Tap("keepProgress");
  RunFrames(20);
  EXPECT_FALSE(Named("Reset Popup").active());
  EXPECT_EQ(SceneAfterFrame(), GameState::menuScene);
  EXPECT_THAT(ShownPanels(), ElementsAre("Extra Panel"));

  Tap("resetButton");
  RunFrames(20);
  Tap("confirmReset");
  EXPECT_EQ(engine::Application::loadedLevelName(), "Reset");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(GameState::playerNameKey)));
  GameState::LoadResults();
  EXPECT_EQ(GameState::GetLevel(0).result, -1);
  EXPECT_EQ(GameState::GetLevel(0).bestTime, -1.0f);

  Tap("backToMenu");
  EXPECT_EQ(engine::Application::loadedLevelName(), GameState::menuScene);
  EXPECT_THAT(ShownPanels(), ElementsAre("Main Panel"));
  Tap("onePlayer");
  EXPECT_THAT(ShownPanels(), ElementsAre("Name Panel"));
  EXPECT_THAT(Complaints(), ElementsAre());
}

}  // namespace
