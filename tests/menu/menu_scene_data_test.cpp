// What the menu and reset scenes must agree on with the code: the level
// buttons paired with the level table, the saved values under GameState's
// keys, the messages the buttons send, the scripts the scene places, and the
// scene names the game loads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "game/progress_reset.hpp"
#include "menu/cursor_toggle.hpp"
#include "menu/device_settings_init.hpp"
#include "menu/empty_hooks.hpp"
#include "menu/empty_script.hpp"
#include "menu/empty_tail_script.hpp"
#include "menu/empty_widget_script.hpp"
#include "menu/scene_loader.hpp"
#include "tests/menu/menu_scene.hpp"
#include "widgets/music_player.hpp"
#include "widgets/vgui_option_cycler.hpp"
#include "widgets/vgui_text_input.hpp"

namespace {

using ::testing::ElementsAre;

// Adds nothing to the shared fixture; the name of its own groups these tests as one suite.
class MenuSceneData : public menu_test::MenuScene {};

TEST_F(MenuSceneData, TheMenuIsTheFirstSceneAndReachesEveryLevelScene) {
  const std::vector<std::string>& scenes = StartEngine().sceneNames();
  // Fatal on purpose: front() on an empty vector is undefined, so the test must stop here.
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), GameState::menuScene);
  for (const LevelData& level : GameState::GetLevels()) {
    // A level's key doubles as its scene name, so renaming a scene without its entry in the level
    // table, or the other way round, fails here and names the key.
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), level.key), scenes.end()) << level.key;
  }
}

TEST_F(MenuSceneData, LevelButtonIPressesLevelI) {
  MainMenu& menu = LoadMenu();
  // Stops the test on a wrong count, so the loop below checks exactly one button per level.
  ASSERT_EQ(menu.levelButtons.size(), static_cast<std::size_t>(GameState::kLevelCount));
  for (std::size_t i = 0; i < menu.levelButtons.size(); ++i) {
    SCOPED_TRACE("button " + std::to_string(i));
    LevelButton& button = *menu.levelButtons[i];
    EXPECT_EQ(button.target.get(), &menu.gameObject());
    EXPECT_EQ(button.message, "OnLevelPressed");
    EXPECT_EQ(button.argumentKind, MessageArgumentKind::Int);
    // The button's place in the menu's list is the level index it sends: button 0 sends 0, button
    // 1 sends 1. Reordering the list in the scene therefore has to change the arguments too.
    EXPECT_EQ(button.intArgument, static_cast<int>(i));
    EXPECT_EQ(button.delay, 0.0f) << "a delayed message would hold the input lock across the scene load";
    EXPECT_TRUE(button.medal && button.lapsLabel && button.titleLabel && button.bestTimeLabel &&
                button.disabledOverlay);
    EXPECT_EQ(button.medal->materials.size(), 2u);
  }
}

TEST_F(MenuSceneData, ThePlayerCountButtonsSendOneTwoAndThree) {
  MainMenu& menu = LoadMenu();
  const char* buttons[] = {"onePlayer", "twoPlayers", "threePlayers"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(buttons[n - 1]);
    // Player counts start at 1 and the array at 0, so n = 2 looks up buttons[1], "twoPlayers", and
    // expects it to send 2.
    VGUIButton& button = On<VGUIButton>(buttons[n - 1]);
    EXPECT_EQ(button.target.get(), &menu.gameObject());
    EXPECT_EQ(button.message, "SetPlayerCount");
    EXPECT_EQ(button.argumentKind, MessageArgumentKind::Int);
    EXPECT_EQ(button.intArgument, n);
  }
}

TEST_F(MenuSceneData, TheInputsRememberTheValuesTheScoreServiceReads) {
  MainMenu& menu = LoadMenu();
  VGUITextInput& name = On<VGUITextInput>("nameInput");
  // The keys are compared with GameState's constants, not with literals, because the score
  // client's forms read the saved name, second text and option under those same constants.
  EXPECT_EQ(name.prefsKey, GameState::playerNameKey);
  EXPECT_TRUE(name.remember);
  EXPECT_FALSE(name.allowEmpty) << "an empty name would leave the menu asking again";
  EXPECT_EQ(name.target.get(), &menu.gameObject());
  EXPECT_EQ(name.message, "OnNameEntered");
  // Compares addresses, so a second button of the same kind wired to the menu by mistake would
  // fail even if it looked alike.
  EXPECT_EQ(menu.namePanelButton.get(), &On<VGUIButton>("nameBack"));
  // Requires a direct child of the panel; a button nested one level deeper fails.
  EXPECT_EQ(Named("nameBack").transform().parent(), &menu.namePanel->transform());

  VGUITextInput& motto = On<VGUITextInput>("mottoInput");
  EXPECT_EQ(motto.prefsKey, GameState::onlineFieldKey);
  EXPECT_TRUE(motto.remember);
  VGUIOptionCycler& option = On<VGUIOptionCycler>("flagOption");
  EXPECT_EQ(option.prefsKey, GameState::optionKey);
  EXPECT_TRUE(option.remember);
}

TEST_F(MenuSceneData, TheMenuCarriesItsSoundAndDeviceScriptsAndTheEmptyOnes) {
  LoadMenu();
  EXPECT_EQ(On<MusicPlayer>("Music").musicClip->name(), "music_menu");
  const DeviceSettingsInit& settings = On<DeviceSettingsInit>("Device Settings");
  EXPECT_EQ(settings.orientation, engine::ScreenOrientation::LandscapeRight);
  EXPECT_TRUE(settings.screenCanDarken);
  EXPECT_NE(Named("Device Settings").GetComponent<CursorToggle>(), nullptr);
  engine::GameObject& empty = Named("Empty Scripts");
  EXPECT_NE(empty.GetComponent<EmptyScript>(), nullptr);
  EXPECT_NE(empty.GetComponent<EmptyWidgetScript>(), nullptr);
  EXPECT_NE(empty.GetComponent<EmptyTailScript>(), nullptr);
  EXPECT_NE(empty.GetComponent<EmptyHooks>(), nullptr);
  // Gives the placed scripts half a second of frames at 60 per second, so a complaint from their
  // first updates is logged before the check.
  RunFrames(30);
  EXPECT_THAT(Complaints(), ElementsAre());
}

TEST_F(MenuSceneData, TheResetConfirmationLoadsTheResetSceneWhichLeadsBackToTheMenu) {
  LoadMenu();
  // Held as a copy, so the name does not depend on the menu's component once the reset scene is
  // loaded.
  const std::string reset = On<SceneLoader>("confirmReset").sceneName;
  VGUIButton& confirm = On<VGUIButton>("confirmReset");
  // The button sends to its own object, because that is where the SceneLoader sits that has to
  // receive LoadScene.
  EXPECT_EQ(confirm.target.get(), &Named("confirmReset"));
  EXPECT_EQ(confirm.message, "LoadScene");

  Load(reset);
  EXPECT_EQ(engine::Object::FindObjectsOfType<ProgressReset>().size(), 1u);
  EXPECT_EQ(On<SceneLoader>("backToMenu").sceneName, GameState::menuScene);
  RunFrames(2);
  EXPECT_THAT(Complaints(), ElementsAre());
}

}  // namespace
