#pragma once
// Tests on every level's scene with the game's own data, one test case per
// level key of the level table. Each starts from the run settings of a
// single player with no start mode, selects the level as the menu does
// before it loads the scene, and leaves the settings so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "online/online_types.hpp"
#include "race/game_screen_runner.hpp"
#include "race/race_types.hpp"
#include "race/lap_tracker.hpp"
#include "race/tutorial.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/widget_types.hpp"

namespace race_test {

// A surface map pixel is road when its slow-down value is below this: the
// white road and its antialiased edge all but its faintest rim. The ground
// off the road slows by about 0.9; a pixel a twentieth of the way from it
// to white reads 0.86.
inline constexpr float kRoadSlowDown = 0.85f;

inline bool IsRoad(float slowDown) { return slowDown < kRoadSlowDown; }

// The level keys in the level table's order.
inline std::vector<std::string> LevelKeys() {
  std::vector<std::string> keys;
  for (const LevelData& level : GameState::GetLevels()) keys.push_back(level.key);
  return keys;
}

// Level keys are letters only, so each is a test name as it stands.
inline std::string KeyName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class LevelScene : public testing_support::EngineTest {
 protected:
  LevelScene() {
    RegisterRaceTypes();
    RegisterOnlineTypes();
    RegisterWidgetTypes();
    UseGameAssets();
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    VGUIElement::inputLocked = false;
  }
  ~LevelScene() override {
    GameState::ResetModes();
    GameState::SetSinglePlayer();
  }

  // The level's scene, loaded, and its one runner; a failure and null when
  // the scene registry lists no such scene or the scene holds no single
  // runner. The first level's demonstration would hold the drawing until it
  // has played; it is tested on its own, so here it is hidden at once.
  GameScreenRunner* LoadLevel(const std::string& key) {
    GameScreenRunner* runner = LoadLevelWithDemonstration(key);
    if (runner != nullptr && key == GameState::GetLevel(0).key) {
      // Its start has switched the gates off for the demonstration: the drawing's gates come back.
      runner->tutorial->CancelInvoke();
      runner->tutorial->SetVisible(false);
      runner->lapTracker->RearmCheckPoints();
    }
    return runner;
  }

  // The same, with the first level's demonstration left to play.
  GameScreenRunner* LoadLevelWithDemonstration(const std::string& key) {
    const std::vector<std::string>& scenes = StartEngine().sceneNames();
    if (std::find(scenes.begin(), scenes.end(), key) == scenes.end()) {
      ADD_FAILURE() << "the scene registry lists no scene " << key << " (scenes/" << key << ".json)";
      return nullptr;
    }
    GameState::SelectLevelByKey(key);
    Load(key);
    GameScreenRunner* runner = TheRunner();
    if (runner == nullptr) {
      ADD_FAILURE() << "scene " << key << " holds "
                    << engine::Object::FindObjectsOfType<GameScreenRunner>().size() << " runners, not one";
    }
    return runner;
  }

  // The loaded scene's one runner; null when it holds none or several.
  static GameScreenRunner* TheRunner() {
    const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
    return runners.size() == 1 ? runners.front() : nullptr;
  }
};

}  // namespace race_test
