#pragma once
// Tests on the test course with the game's own data: each starts from the
// run settings of a single player starting the course from the menu, and
// leaves them so.

#include <stdexcept>
#include <vector>

#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/race/level_scene.hpp"

namespace race_test {

// The test course's level key, which is also its scene's name.
inline constexpr const char* kCourse = "Quarry";

class CourseTest : public LevelScene {
 protected:
  CourseTest() { GameState::SelectLevelByKey(kCourse); }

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
