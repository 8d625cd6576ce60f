/*
 * Each phase method works out a deadline on the engine clock, feeds the events it needs if it has
 * any, and steps frames until the runner reports the state that ends the phase. Event times are
 * absolute and count from the clock reading at the call, so the phases have to be called in
 * playing order, each starting where the one before stopped. The return value tells the wanted
 * state from a timeout.
 */
#include "tests/race/first_level_play.hpp"

#include <memory>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "game/game_state.hpp"
#include "race/tutorial.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/support/finger_path.hpp"

namespace race_test {
namespace {

using testing_support::TapScript;

constexpr double kFrameTime = 1.0 / 60.0;
// Any point of the screen: a ready popup hides at the next touch.
constexpr engine::Vector2 kAnywhere{240.0f, 160.0f};
// The replay of the 207 demo points takes half a minute at its slowest.
constexpr double kReplayLimit = 60.0;
// No lap of the course takes a car this many seconds of game time.
constexpr double kLapLimit = 60.0;

double Now() { return engine::Time::timeAsDouble(); }

}  // namespace

FirstLevelPlay::FirstLevelPlay(engine::detail::Engine& engine, GameScreenRunner& runner)
    : engine_(engine), runner_(runner) {}

bool FirstLevelPlay::Replay(const AfterFrame& afterFrame) {
  return RunUntil([this] { return runner_.IsInRaceState(); }, Now() + kReplayLimit, afterFrame);
}

bool FirstLevelPlay::DemonstratedRace(const AfterFrame& afterFrame) {
  Feed(TapScript(Now() + kTapDelay, kAnywhere));
  // For two laps this allows 1.5 + 2 * 60 seconds, plus the tutorial's closing wait and a second
  // to spare.
  const double limit = Now() + kTapDelay + GameState::GetLaps() * kLapLimit + Tutorial::closingWait + 1.0;
  return RunUntil([this] { return runner_.IsInDrawState() && runner_.tutorial->demoFinished; }, limit,
                  afterFrame);
}

bool FirstLevelPlay::OwnLine(const AfterFrame& afterFrame) {
  const testing_support::FingerStroke stroke = testing_support::FingerPath(
      CourseStroke(runner_, GameState::GetLaps(), kFingerSpeed), Now() + kTapDelay);
  Feed(stroke.script);
  // At 60 frames a second, 0.2 seconds leaves about twelve frames after the release.
  return RunUntil([this] { return runner_.IsInRaceState(); }, stroke.endTime + 0.2, afterFrame);
}

bool FirstLevelPlay::OwnRace(const AfterFrame& afterFrame) {
  Feed(TapScript(Now() + kTapDelay, kAnywhere));
  const double limit = Now() + kTapDelay + GameState::GetLaps() * kLapLimit;
  return RunUntil([this] { return runner_.IsInFinishState(); }, limit, afterFrame);
}

void FirstLevelPlay::Feed(const std::string& events) {
  script_ += events;
  engine_.SetInputFeed(std::make_unique<engine::detail::InputScript>(
      engine::detail::InputScript::Parse(events, "first level")));
}

bool FirstLevelPlay::RunUntil(const std::function<bool()>& done, double limit, const AfterFrame& afterFrame) {
  // The microsecond of slack keeps rounding in the summed frame times from adding a frame at the
  // limit.
  while (!done() && Now() < limit - 1e-6) {
    engine_.RunFrame(kFrameTime);
    if (afterFrame) afterFrame();
  }
  // The loop ends for either reason, so the condition is asked once more.
  return done();
}

}  // namespace race_test
