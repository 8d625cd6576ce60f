/*
 * Drives an engine in this process frame by frame and writes down what it fed in. Each action
 * turns a place or a text into events timed from the present game time and passes them to Play,
 * which adds them to the script and runs frames until the given moment. Race leaves the
 * demonstration and the race itself to FirstLevelPlay and joins their scripts on in the order they
 * were played. The run's settings outlive the engine, so they are reset both before it is made and
 * after it is gone.
 */
#include "tests/app/menu_play.hpp"

#include <stdexcept>
#include <vector>

#include "app/all_types.hpp"
#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/random.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "tests/menu/run_reset.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/first_level_play.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/scene_objects.hpp"
#include "tests/support/temp_dir.hpp"

namespace app_test {
namespace {

using testing_support::Named;
using testing_support::TapScript;

constexpr double kFrame = 1.0 / 60.0;
// A popup or a panel has come in and a button on it takes a tap by then.
constexpr double kPanelDelay = 1.5;

// Searches the scene at each call, so callers need not hold a reference across a scene load. None
// or several of the type throws.
template <class T>
T& Only() {
  const std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
  if (found.size() != 1) throw std::runtime_error("not one of a kind in the scene");
  return *found.front();
}

}  // namespace

std::string Data() { return testing_support::BuildPath("app/slipmark.pak").string(); }

MenuPlay::MenuPlay() {
  RegisterAllTypes();
  menu_test::ResetRun();
  engine::Random::InitState(0);
  engine_ = std::make_unique<engine::detail::Engine>(engine::DataSource::Open(Data()));
  engine_->GetSubsystem<engine::detail::GuiWorld>();
  engine_->LoadScene(std::string(GameState::menuScene));
}

MenuPlay::~MenuPlay() {
  // The engine goes first, so that nothing its teardown changes outlasts the reset.
  engine_.reset();
  menu_test::ResetRun();
}

const std::string& MenuPlay::scene() const { return engine_->loadedSceneName(); }

MainMenu& MenuPlay::Menu() { return Only<MainMenu>(); }

GameScreenRunner& MenuPlay::Runner() { return Only<GameScreenRunner>(); }

double MenuPlay::now() const { return engine::Time::timeAsDouble(); }

void MenuPlay::Tap(const std::string& object) {
  // An object at (2, -1) is tapped at pixel (304, 128). The press comes one frame from now, so it
  // is still ahead when the feed starts.
  const engine::Vector3 at = Named(object).transform().position();
  const double down = now() + kFrame;
  Play(TapScript(down, engine::Vector2(240.0f + 32.0f * at.x, 160.0f + 32.0f * at.y)), down + 0.1);
}

void MenuPlay::Type(const std::string& text) {
  const double at = now() + kFrame;
  Play(std::to_string(at) + " text " + text + "\n" + std::to_string(at + kFrame) + " key return\n", at + 0.1);
}

void MenuPlay::TapRaceButton(const std::string& button) {
  const engine::Vector2 at = race_test::PointerOver(Runner(), Named(button).transform().position());
  const double down = now() + kPanelDelay;
  Play(TapScript(down, at), down + 0.1);
}

bool MenuPlay::Race(double fingerSpeed) {
  GameScreenRunner& runner = Runner();
  // The first level opens with the demonstration.
  if (&GameState::GetCurrentLevel() == &GameState::GetLevel(0)) {
    race_test::FirstLevelPlay demonstration(*engine_, runner);
    const bool replayed = demonstration.Replay(afterFrame_);
    const bool demonstrated = replayed && demonstration.DemonstratedRace(afterFrame_);
    // Added before the outcome is checked, so the script of a failed play still holds what was fed
    // in.
    script_ += demonstration.script();
    if (!demonstrated) {
      reason_ = replayed ? "the demonstrated race did not end in time" : "the replay did not end in time";
      return false;
    }
  }
  // The press dismisses the intro popup, or the next player's panel, which is ready by then.
  for (int turn = 0; turn < GameState::GetPlayerCount(); ++turn) {
    const testing_support::FingerStroke stroke = testing_support::FingerPath(
        race_test::CourseStroke(runner, GameState::GetLaps(), fingerSpeed),
        now() + race_test::FirstLevelPlay::kTapDelay);
    Play(stroke.script, stroke.endTime + 0.2);
  }
  if (!runner.IsInRaceState()) {
    reason_ = "the stroke did not hand the line over to the race";
    return false;
  }
  race_test::FirstLevelPlay race(*engine_, runner);
  const bool finished = race.OwnRace(afterFrame_);
  script_ += race.script();
  if (!finished) reason_ = "the race did not reach the results in time";
  return finished;
}

void MenuPlay::Play(const std::string& events, double until) {
  script_ += events;
  // The events carry absolute game times, and the feed made here holds just this call's events.
  engine_->SetInputFeed(
      std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(events, "menu play")));
  // The margin absorbs rounding in the summed frame times: a tap's span of 1/60 + 0.1 s is seven
  // frames, and without the margin an eighth could run.
  while (now() < until - 1e-6) {
    engine_->RunFrame(kFrame);
    if (afterFrame_) afterFrame_();
  }
}

}  // namespace app_test
