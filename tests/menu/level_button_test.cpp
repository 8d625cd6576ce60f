// A level button of the menu scene showing levels: lock, title, laps, medal
// and best time, for one player and for several.

#include "menu/level_button.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"
#include "tests/menu/menu_scene.hpp"

namespace {

class LevelButtonTest : public menu_test::MenuScene {
 protected:
  // One player is the case in which medal and time can show; the test for several players changes
  // the count itself.
  LevelButtonTest() { LoadMenu().SetPlayerCount(1); }

  static LevelButton& Button() { return On<LevelButton>("level1"); }
  static bool Visible(const std::string& part) { return Named("level1" + part).active(); }
  static std::string Text(const std::string& part) { return On<VGUILabel>("level1" + part).GetText(); }
  // Builds a record apart from the game's own levels, so no saved result affects it. In these
  // tests a result of 1 is a win, and a negative best time means there is none to show.
  static LevelData Level(int result, float bestTime, bool locked = false) {
    LevelData level("Harbour", "Harbour Loop", false, 5, false);
    level.result = result;
    level.bestTime = bestTime;
    level.locked = locked;
    return level;
  }
};

TEST_F(LevelButtonTest, ShowsTheTitleAndTheLapsAndLocksWithItsGroup) {
  Button().SetLevel(Level(-1, -1.0f, true));
  EXPECT_TRUE(Button().disabled);
  EXPECT_TRUE(Visible("Lock"));
  EXPECT_EQ(Text("Title"), "Harbour Loop");
  EXPECT_EQ(Text("Laps"), "5 laps");
  EXPECT_EQ(LevelButton::kLapsSuffix.size(), 5u);

  Button().SetLevel(Level(-1, -1.0f, false));
  EXPECT_FALSE(Button().disabled);
  EXPECT_FALSE(Visible("Lock"));
}

TEST_F(LevelButtonTest, AWonLevelShowsItsMedal) {
  // The win comes again at the end to show that a hidden medal returns, and it leaves the button
  // in the state the material check below needs.
  const struct {
    int result;
    bool medal;
  } cases[] = {{1, true}, {-1, false}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    Button().SetLevel(Level(c.result, -1.0f));
    EXPECT_EQ(Visible("Medal"), c.medal);
  }
  EXPECT_EQ(Named("level1Medal").GetComponent<engine::Renderer>()->sharedMaterial(),
            Button().medal->materials.at(1).get())
      << "the material index is the result";
}

TEST_F(LevelButtonTest, TheBestTimeShowsInWholeSecondsRoundedDown) {
  const struct {
    float bestTime;
    // -0.5 is the telling case: cut to whole seconds it would be 0 and look like a real time, so
    // the sign has to be tested before the rounding. 59.999 gives 59, not 60.
    const char* shown;  // null: hidden
  } cases[] = {{42.9f, "42"}, {-1.0f, nullptr}, {0.0f, "0"}, {-0.5f, nullptr}, {59.999f, "59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("best time " + std::to_string(c.bestTime));
    Button().SetLevel(Level(1, c.bestTime));
    ASSERT_EQ(Visible("Time"), c.shown != nullptr);
    if (c.shown != nullptr) {
      EXPECT_EQ(Text("Time"), std::string(c.shown) + GameScreenGui::kTimeUnit);
    }
  }
  EXPECT_EQ(std::string(GameScreenGui::kTimeUnit).size(), 1u);
}

TEST_F(LevelButtonTest, SeveralPlayersSeeNoMedalAndNoTimeButTheLaps) {
  // Set after the menu has loaded and without going through it: the button reads the count when
  // SetLevel runs.
  GameState::SetPlayerCount(2);
  // A won level with a time, so both would be visible for one player.
  Button().SetLevel(Level(1, 42.9f));
  EXPECT_FALSE(Visible("Medal"));
  EXPECT_FALSE(Visible("Time"));
  EXPECT_TRUE(Visible("Laps"));
  EXPECT_EQ(Text("Title"), "Harbour Loop");
}

}  // namespace
