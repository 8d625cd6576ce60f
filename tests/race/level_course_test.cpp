// Every level's course as its races need it. The built-in line, raced by a
// single player's opponent, reaches the end of its line through every gate
// in order in every lap and keeps to the road; a line drawn with the finger
// through the course's gates is taken by the drawing phase and races the
// built-in line to the end; the first level's course also carries the demo
// line. Each case prints one line of figures, starting with "course " and
// the level key, for the course designer to follow while tuning a course.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "game/game_state.hpp"
#include "lines/level_paths.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"
#include "tests/race/race_trace.hpp"
#include "tests/support/finger_path.hpp"

namespace {

using race_test::GateSegment;
using race_test::RaceStep;
using race_test::RaceTrace;
using testing_support::TapScript;

// The finger's pace round a course, in pixels per second: a fast line that
// the car can still hold in the corners.
constexpr double kFingerSpeed = 150.0;
// The start popup is ready to be tapped by then.
constexpr double kTapDelay = 1.5;
// Any point of the screen: a ready popup hides at the next touch.
constexpr engine::Vector2 kAnywhere{240.0f, 160.0f};
// The share of its fixed steps that a built-in line's car spends on the road at least.
constexpr double kOnRoadPercent = 95.0;
// No lap of any course takes a car this many seconds of game time.
constexpr double kLapLimit = 60.0;

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The case's line of figures, printed however the case ends.
class Figures {
 public:
  explicit Figures(std::string head) : line_(std::move(head)) {}
  Figures(const Figures&) = delete;
  Figures& operator=(const Figures&) = delete;
  ~Figures() { std::cout << line_ << std::endl; }
  void Add(const std::string& part) {
    line_ += (separate_ ? ", " : " ") + part;
    separate_ = true;
  }

 private:
  std::string line_;
  bool separate_ = false;
};

// The checks of a line its car has raced, named by what; their figures.
void ExpectRaceable(GameScreenRunner& runner, PlayerResources& racer, const std::vector<RaceStep>& steps,
                    const std::vector<GateSegment>& gates, int laps, const std::string& what,
                    Figures& figures) {
  EXPECT_FALSE(racer.IsRacing()) << "the " << what << "'s car did not reach the end of its line";
  figures.Add(what + " " + Fixed(racer.GetRaceTime(), 2) + " s");

  const race_test::RoadShare road = race_test::OnRoad(runner, steps);
  std::string stretches;
  for (const std::string& stretch : road.stretches) stretches += "\n  " + stretch;
  EXPECT_GE(road.percent(), kOnRoadPercent) << "the " << what << "'s car is on the road for " << road.onRoad
                                            << " of its " << road.steps << " fixed steps:" << stretches;
  figures.Add("on road " + Fixed(road.percent(), 1) + " %");

  const std::vector<std::string> missed = race_test::MissedGates(runner, steps, gates, laps);
  for (const std::string& gate : missed) {
    ADD_FAILURE() << "the " << what << "'s car (a line of " << racer.GetPath().GetCount()
                  << " points): " << gate;
  }
  figures.Add(missed.empty() ? "gates ok" : "gates: " + std::to_string(missed.size()) + " missed");
}

class LevelCourse : public race_test::LevelScene, public ::testing::WithParamInterface<std::string> {
 protected:
  void Play(const std::string& script) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "course")));
  }
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
};

TEST_P(LevelCourse, TheBuiltinLineKeepsToTheRoadThroughEveryGateAndADrawnLineRacesIt) {
  const std::string& key = GetParam();
  Figures figures("course " + key + ":");
  GameState::SetRaceBuiltinLine();
  GameScreenRunner* course = LoadLevel(key);
  if (course == nullptr) {
    figures.Add("no scene");
    return;
  }
  GameScreenRunner& runner = *course;
  if (runner.startPoints.size() < 2) {
    figures.Add("start points missing");
    FAIL() << "scene " << key << " has " << runner.startPoints.size()
           << " start points: the shared start is entry 1, so it needs two at least";
  }
  const int laps = GameState::GetLaps();
  const bool opponent = runner.GetPlayers().size() == 2;
  EXPECT_TRUE(opponent) << "there is no built-in line of two points or more for " << key;
  const std::vector<GateSegment> gates = race_test::GateSegments(runner);

  const testing_support::FingerStroke stroke =
      testing_support::FingerPath(race_test::CourseStroke(runner, laps, kFingerSpeed), 0.5);
  Play(stroke.script + TapScript(stroke.endTime + kTapDelay, kAnywhere));
  RunUntil(stroke.endTime + 0.2);
  if (!runner.IsInRaceState()) {
    figures.Add("drawn line refused");
    FAIL() << "the drawing phase did not take the line drawn through the gates";
  }
  Path& drawn = runner.GetPlayer(0).GetPath();
  EXPECT_EQ(drawn.GetPoint(-1).lap, laps - 1)
      << "the drawn line ends at the finish: what was drawn after it, on and back over it, is cut";

  std::optional<RaceTrace> trace;
  if (opponent) trace.emplace(runner.GetPlayer(1));
  const double limit = engine::Time::time() + kTapDelay + laps * kLapLimit;
  while (!runner.IsInFinishState() && engine::Time::time() < limit) {
    RunFrames(1);
    if (trace) trace->AfterFrame();
  }
  EXPECT_TRUE(runner.IsInFinishState()) << "the race did not end within " << laps * kLapLimit << " s";
  if (trace) {
    ExpectRaceable(runner, runner.GetPlayer(1), trace->steps(), gates, laps, "opponent", figures);
  } else {
    figures.Add("no built-in line");
  }
  PlayerResources& player = runner.GetPlayer(0);
  EXPECT_FALSE(player.IsRacing()) << "the drawn line's car did not reach the end of its line";
  figures.Add("player " + Fixed(player.GetRaceTime(), 2) + " s");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCourse, ::testing::ValuesIn(race_test::LevelKeys()),
                         race_test::KeyName);

using LevelCourseDemo = race_test::LevelScene;

// Raced directly as the only racer's line; the demonstration itself is tested with the tutorial.
TEST_F(LevelCourseDemo, TheDemoLineKeepsToTheRoadOfTheFirstLevelThroughEveryGate) {
  const std::string key = GameState::GetLevel(0).key;
  Figures figures("course " + key + ":");
  GameScreenRunner* course = LoadLevel(key);
  if (course == nullptr) {
    figures.Add("no scene");
    return;
  }
  GameScreenRunner& runner = *course;
  const std::vector<PathPoint> demo = LevelPaths::GetDemoPath();
  if (demo.size() < 2) {
    figures.Add("no demo line");
    FAIL() << "the demo line has " << demo.size() << " points";
  }
  const std::vector<GateSegment> gates = race_test::GateSegments(runner);
  PlayerResources& racer = runner.GetPlayer(0);
  racer.GetPath().SetPoints(std::make_shared<Path::Points>(demo));
  runner.GoToRace();
  runner.OnGoPressed();
  RaceTrace trace(racer);
  trace.AfterFrame();
  const int laps = GameState::GetLaps();
  const double limit = engine::Time::time() + laps * kLapLimit;
  while (racer.IsRacing() && engine::Time::time() < limit) {
    RunFrames(1);
    trace.AfterFrame();
  }
  ExpectRaceable(runner, racer, trace.steps(), gates, laps, "demo line", figures);
}

}  // namespace
