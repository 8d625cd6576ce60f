#pragma once
// Tests on the test course with the game's own data: each starts from the
// run settings of a single player starting the course from the menu, and
// leaves them so.

#include <stdexcept>
#include <vector>

#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "online/online_types.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/widget_types.hpp"

namespace race_test {

// The test course's level key, which is also its scene's name.
inline constexpr const char* kCourse = "Quarry";

class CourseTest : public testing_support::EngineTest {
 protected:
  CourseTest() {
    RegisterRaceTypes();
    RegisterOnlineTypes();
    RegisterWidgetTypes();
    UseGameAssets();
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    GameState::SelectLevelByKey(kCourse);
    VGUIElement::inputLocked = false;
  }
  ~CourseTest() override {
    GameState::ResetModes();
    GameState::SetSinglePlayer();
  }

  // Loads the course and runs that many frames; the course's one runner.
  GameScreenRunner& LoadCourse(int frames) {
    Load(kCourse);
    RunFrames(frames);
    const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
    if (runners.size() != 1) throw std::runtime_error("the course holds no single runner");
    runner_ = runners.front();
    return *runner_;
  }
  GameScreenRunner& runner() { return *runner_; }
  GameScreenGui& gui() { return *runner_->gui; }

 private:
  GameScreenRunner* runner_ = nullptr;
};

}  // namespace race_test
