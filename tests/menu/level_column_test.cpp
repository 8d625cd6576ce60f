// The level list's columns close up around a hidden button: with several players the first group's
// four buttons spread from the top row's place to the bottom row's, and a tap at each starts that
// button's own level; with one player again all five stand at the scene's places.

#include "menu/level_column.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/application.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "tests/menu/menu_scene.hpp"

namespace {

class LevelColumnTest : public menu_test::MenuScene {
 protected:
  LevelColumnTest() { SaveName("Robin"); }

  // The local heights of the first group's buttons, from the first level's down.
  static std::vector<float> FirstGroupPlaces() {
    std::vector<float> places;
    for (int level = 0; level < GameState::levelsPerGroup; ++level) {
      places.push_back(Named("level" + std::to_string(level)).transform().localPosition().y);
    }
    return places;
  }
};

TEST_F(LevelColumnTest, SeveralPlayersSpreadTheFirstGroupOverItsColumnAndOnePlayerGetsTheScenePlacesBack) {
  MainMenu& menu = LoadMenu();
  const std::vector<float> scenePlaces = FirstGroupPlaces();
  const LevelColumn& column = On<LevelColumn>("group1Column");
  ASSERT_FLOAT_EQ(scenePlaces.front(), column.top);
  ASSERT_FLOAT_EQ(scenePlaces.back(), column.bottom);

  menu.SetPlayerCount(3);
  RunFrames(1);
  const std::vector<float> spread = FirstGroupPlaces();
  EXPECT_FLOAT_EQ(spread[1], column.top) << "the second level's button takes the top row";
  EXPECT_FLOAT_EQ(spread[4], column.bottom);
  EXPECT_NEAR(spread[2] - spread[1], spread[3] - spread[2], 1e-5f);
  EXPECT_NEAR(spread[3] - spread[2], spread[4] - spread[3], 1e-5f);
  EXPECT_EQ(FirstGroupPlaces(), spread) << "the same places frame after frame";

  menu.ShowMainPanel();
  menu.SetPlayerCount(1);
  RunFrames(1);
  EXPECT_THAT(FirstGroupPlaces(), ::testing::Pointwise(::testing::FloatNear(1e-5f), scenePlaces));
}

TEST_F(LevelColumnTest, WithSeveralPlayersATapAtEachSpreadButtonStartsItsOwnLevel) {
  for (int level = 1; level < GameState::levelsPerGroup; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LoadMenu().SetPlayerCount(2);
    RunFrames(1);
    Tap("level" + std::to_string(level));
    EXPECT_EQ(engine::Application::loadedLevelName(), GameState::GetLevel(level).key);
  }
}

}  // namespace
