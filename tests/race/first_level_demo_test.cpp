// The first level's demonstration in the level's own scene with the game's demo line, played by a single
// player racing the built-in line: the replay draws the demo line into the player's line, the demonstrated
// race drives it through every gate, and the closing sequence hands the level to the player's own turn and
// race. How a frame advances the finger, the hints' timing and the finger's placement are tested on a line
// of the tests' own (tutorial_test.cpp); here the real data and the real scene work together. Every other
// level, and the first in the best-line modes, shows no demonstration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "game/game_state.hpp"
#include "game/path_point.hpp"
#include "game/screen_coords.hpp"
#include "lines/level_paths.hpp"
#include "race/car.hpp"
#include "race/check_point.hpp"
#include "race/draw_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/lap_tracker.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "race/tutorial.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/first_level_play.hpp"
#include "tests/race/level_scene.hpp"
#include "tests/race/race_trace.hpp"
#include "tests/support/finger_path.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

using engine::Vector2;

constexpr int kDemoPoints = 207;
// The replay appends every demo point but the first and the last.
constexpr int kAppended = kDemoPoints - 2;
// The lap sound goes with the middle point.
constexpr int kMiddlePoint = kDemoPoints / 2;
// A timed step happens in the frame that reaches its time, within this much.
constexpr double kFrameTolerance = 1.5 / 60.0;
// The share of its fixed steps that the demonstrated car spends on the road at least.
constexpr double kOnRoadPercent = 95.0;

double Now() { return engine::Time::timeAsDouble(); }

// A line point's place as a normalized screen point.
engine::Vector2 Normalized(const PathPoint& p) {
  return ScreenCoords::PixelsToNormalized(engine::Vector2(p.x, p.y), GameState::referenceScreen, false);
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

int ActiveGates(GameScreenRunner& runner) {
  int active = 0;
  for (const auto& gate : runner.lapTracker->checkPoints) active += gate->gameObject().active() ? 1 : 0;
  return active;
}

// Whether the clip went out through the shared sound player since the last call, which forgets it.
bool PlayedSinceLastAsked(const engine::AudioClip* clip) {
  bool played = false;
  for (const auto& source : AudioSourcePool::sources) {
    if (source && source->clip() == clip) {
      played = true;
      source->set_clip(nullptr);
    }
  }
  return played;
}

// The texts of the race screen's hint notice in the order they came up, each with its time.
class HintLog {
 public:
  explicit HintLog(GameScreenRunner& runner) : label_(*runner.gui->hintNotifier->label) { AfterFrame(); }

  void AfterFrame() {
    const std::string text = label_.GetText();
    if (!text.empty() && (texts_.empty() || texts_.back() != text)) {
      texts_.push_back(text);
      times_.push_back(Now());
    }
  }
  const std::vector<std::string>& texts() const { return texts_; }
  // When the text first came up; -1 when it never did.
  double TimeOf(const std::string& text) const {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      if (texts_[i] == text) return times_[i];
    }
    return -1.0;
  }

 private:
  VGUILabel& label_;
  std::vector<std::string> texts_;
  std::vector<double> times_;
};

using FirstLevelDemo = race_test::LevelScene;

TEST_F(FirstLevelDemo, DrawsAndRacesTheDemoLineThenHandsTheLevelToThePlayersOwnTurnAndRace) {
  GameState::SetRaceBuiltinLine();
  GameScreenRunner* loaded = LoadLevelWithDemonstration(GameState::GetLevel(0).key);
  ASSERT_NE(loaded, nullptr);
  GameScreenRunner& runner = *loaded;
  Tutorial& tutorial = *runner.tutorial;
  ASSERT_TRUE(tutorial.IsPlaying());
  ASSERT_EQ(runner.GetPlayers().size(), 2u) << "the built-in line races as the single player's opponent";
  const std::vector<PathPoint> demo = LevelPaths::GetDemoPath();
  ASSERT_EQ(demo.size(), static_cast<std::size_t>(kDemoPoints));
  PlayerResources& player = runner.GetPlayer(0);
  PlayerResources& opponent = runner.GetPlayer(1);
  DrawState& drawing = *runner.drawState;
  const engine::AudioClip* lap = drawing.lapClip.get();
  ASSERT_NE(lap, nullptr);
  const int laps = GameState::GetLaps();
  HintLog hints(runner);
  race_test::FirstLevelPlay play(engine(), runner);

  // For 6 s nothing is drawn and the finger is hidden; then the finger traces the demo line, and the
  // player's line grows behind it by the demo points it passes, each with its own speed, while the speed
  // meter shows the speed of the point the frame started at. The gates stay off throughout.
  int lapPlays = 0;
  int passed = 0;
  ASSERT_TRUE(play.Replay([&] {
    hints.AfterFrame();
    Path& line = player.GetPath();
    EXPECT_EQ(ActiveGates(runner), 0) << Now();
    const bool replaying = Now() >= Tutorial::demoStartDelay - 1e-6;
    EXPECT_EQ(tutorial.replaying, replaying) << Now();
    if (!replaying) {
      EXPECT_EQ(line.GetCount(), 0) << Now();
      EXPECT_FALSE(tutorial.finger->IsVisible()) << Now();
      return;
    }
    EXPECT_EQ(tutorial.finger->IsVisible(), runner.IsInDrawState()) << Now();
    const int before = passed;
    passed = tutorial.pointIndex;
    ASSERT_EQ(line.GetCount(), passed) << Now();
    for (int k = before; k < passed; ++k) {
      const PathPoint& drawn = line.GetPoint(k);
      const PathPoint& shown = demo[static_cast<std::size_t>(k + 1)];
      EXPECT_EQ(drawn.x, shown.x) << k;
      EXPECT_EQ(drawn.y, shown.y) << k;
      EXPECT_EQ(drawn.speed, shown.speed) << k;
    }
    if (passed > before) {
      EXPECT_EQ(drawing.GetDrawSpeed(),
                static_cast<float>(demo[static_cast<std::size_t>(before)].speed * 0.01))
          << "points " << before + 1 << " to " << passed;
    }
    if (PlayedSinceLastAsked(lap)) {
      ++lapPlays;
      EXPECT_TRUE(before < kMiddlePoint && passed >= kMiddlePoint)
          << "points " << before + 1 << " to " << passed;
    }
  }));
  const double replayEnd = Now();
  EXPECT_EQ(tutorial.pointIndex, kAppended);
  ASSERT_EQ(player.GetPath().GetCount(), kAppended);
  EXPECT_EQ(lapPlays, 1);
  EXPECT_FALSE(tutorial.finger->IsVisible());
  EXPECT_TRUE(runner.gui->raceStartPopup->IsVisible()) << "a single player's start panel";
  EXPECT_TRUE(tutorial.IsPlaying());

  // The demonstrated race: the car drives the demo line through every gate to its end, against the
  // built-in line; only when no car races any more does the closing sequence begin, never the results.
  race_test::RaceTrace trace(player);
  const std::vector<race_test::GateSegment> gates = race_test::GateSegments(runner);
  bool raced = false;
  double raceEnd = -1.0;
  float demoTime = 0.0f;
  float demoOpponentTime = 0.0f;
  ASSERT_TRUE(play.DemonstratedRace([&] {
    hints.AfterFrame();
    trace.AfterFrame();
    const bool racing = player.IsRacing() || opponent.IsRacing();
    raced = raced || racing;
    const bool over = raced && !racing;
    EXPECT_EQ(tutorial.demoFinished, over) << Now();
    EXPECT_FALSE(runner.IsInFinishState()) << Now();
    EXPECT_FALSE(runner.IsInvoking(RaceState::kTransitionCall)) << Now();
    if (over && raceEnd < 0.0) {
      raceEnd = Now();
      demoTime = player.GetRaceTime();
      demoOpponentTime = opponent.GetRaceTime();
    }
    if (over && Now() < raceEnd + Tutorial::closingWait - kFrameTolerance) {
      EXPECT_TRUE(runner.IsInRaceState()) << Now();
    }
  }));
  EXPECT_NEAR(Now() - raceEnd, Tutorial::closingWait, kFrameTolerance)
      << "back to drawing 3 s after the race";
  EXPECT_GT(demoTime, 0.0f);
  const race_test::RoadShare road = race_test::OnRoad(runner, trace.steps());
  std::string stretches;
  for (const std::string& stretch : road.stretches) stretches += "\n  " + stretch;
  EXPECT_GE(road.percent(), kOnRoadPercent) << road.onRoad << " of " << road.steps << " steps:" << stretches;
  for (const std::string& gate : race_test::MissedGates(runner, trace.steps(), gates, laps)) {
    ADD_FAILURE() << "the demonstrated car: " << gate;
  }

  // The player's own turn: a fresh line, the intro popup, the gates back; the tutorial no longer holds the
  // drawing, which takes the player's stroke through the gates.
  EXPECT_EQ(player.GetPath().GetCount(), 0);
  EXPECT_TRUE(runner.gui->playerPopups.at(0)->IsVisible()) << "the player's intro popup";
  EXPECT_GT(ActiveGates(runner), 0);
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.raceHintsShown);
  ASSERT_TRUE(play.OwnLine([&] { hints.AfterFrame(); }));
  const double ownRaceStart = Now();
  EXPECT_TRUE(tutorial.raceHintsShown);
  EXPECT_GT(player.GetPath().GetCount(), 100);

  ASSERT_TRUE(play.OwnRace([&] { hints.AfterFrame(); }));
  EXPECT_FALSE(player.IsRacing());
  EXPECT_FALSE(opponent.IsRacing());

  // Every text once, in its order, the telling ones at their steps.
  std::vector<std::string> expected{tutorial.introText};
  expected.insert(expected.end(), tutorial.hints.begin(), tutorial.hints.end());
  EXPECT_EQ(hints.texts(), expected);
  EXPECT_NEAR(hints.TimeOf(tutorial.hints[1]), Tutorial::demoStartDelay, kFrameTolerance);
  EXPECT_NEAR(hints.TimeOf(tutorial.hints[4]), replayEnd + Tutorial::closingHintDelays[0], kFrameTolerance);
  EXPECT_NEAR(hints.TimeOf(tutorial.hints[9]), raceEnd, kFrameTolerance);
  EXPECT_NEAR(hints.TimeOf(tutorial.hints[10]), ownRaceStart, kFrameTolerance);

  std::cout << "first level: replay " << Fixed(replayEnd - Tutorial::demoStartDelay)
            << " s, demonstrated race " << Fixed(demoTime) << " s (built-in line " << Fixed(demoOpponentTime)
            << " s, on road " << Fixed(road.percent()) << " %), own race " << Fixed(player.GetRaceTime())
            << " s (built-in line " << Fixed(opponent.GetRaceTime()) << " s)" << std::endl;
}

// The words of a text, in lower case, without their punctuation.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words(1);
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The frames whose lap counter differs from the text expected then: how many, and the first.
struct CounterMismatches {
  int count = 0;
  std::string first;
  void Check(const std::string& shown, const std::string& expected, const std::string& when) {
    if (shown != expected && count++ == 0) first = when + ", " + shown + " instead of " + expected;
  }
};

// The race screen through the demonstration and the player's first race, as the menu starts a level not
// yet won: the lap counter follows the demonstration's laps while its line is drawn and while a car races
// it, and the player's own race then stands ready at zero, asking for what the screen offers (a tap; there
// is no go button).
TEST_F(FirstLevelDemo, TheLapCounterFollowsTheDemonstrationAndThePlayersRaceStandsReadyAtZero) {
  GameState::SetRaceBuiltinLine();
  GameScreenRunner* loaded = LoadLevelWithDemonstration(GameState::GetLevel(0).key);
  ASSERT_NE(loaded, nullptr);
  GameScreenRunner& runner = *loaded;
  ASSERT_EQ(GameState::GetLaps(), 2) << "the counter's texts below are those of two laps";
  PlayerResources& player = runner.GetPlayer(0);
  GameScreenGui& gui = *runner.gui;
  const race_test::GateSegment finish = race_test::GateSegments(runner).back();
  race_test::FirstLevelPlay play(engine(), runner);

  // Where the demo line crosses the finish: the end of each lap.
  std::vector<race_test::RaceStep> demo;
  for (const PathPoint& p : LevelPaths::GetDemoPath()) {
    demo.push_back({runner.groundMap->ScreenToWorld(Normalized(p)), static_cast<int>(demo.size())});
  }
  const std::vector<std::size_t> lapEnds = race_test::StepsCrossing(finish, demo);
  ASSERT_EQ(lapEnds.size(), 2u) << "the demo line crosses the finish once a lap";
  const int firstLapEnd = static_cast<int>(lapEnds.front());
  CounterMismatches drawing;
  ASSERT_TRUE(play.Replay([&] {
    // The drawn line holds the demo points 1 to pointIndex; a gate's box is a point deep either way.
    if (!runner.IsInDrawState()) return;
    const int drawn = runner.tutorial->pointIndex;
    const std::string when = "demo point " + std::to_string(drawn);
    if (drawn < firstLapEnd - 1) drawing.Check(runner.GetLapText(), "1/2", when);
    if (drawn > firstLapEnd) drawing.Check(runner.GetLapText(), "2/2", when);
  }));
  EXPECT_EQ(drawing.count, 0) << "frames of the demonstration's drawing, the first at " << drawing.first;

  // The demonstrated race: the counter shows the second lap from about when the car crosses the finish.
  std::vector<std::pair<double, std::string>> shown;
  std::vector<race_test::RaceStep> path;
  ASSERT_TRUE(play.DemonstratedRace([&] {
    if (!player.IsRacing()) return;
    shown.emplace_back(Now(), gui.lapLabel->GetText());
    path.push_back({player.GetCar()->GetPosition(), player.currentPoint});
  }));
  const std::vector<std::size_t> carLapEnds = race_test::StepsCrossing(finish, path);
  ASSERT_FALSE(carLapEnds.empty()) << "the demonstrated car crosses the finish";
  const double crossed = shown[carLapEnds.front()].first;
  constexpr double kNearTheFinish = 0.5;
  CounterMismatches racing;
  for (const auto& [time, text] : shown) {
    const std::string when = Fixed(time - crossed) + " s from the finish";
    if (time < crossed - kNearTheFinish) racing.Check(text, "1/2", when);
    if (time > crossed + kNearTheFinish) racing.Check(text, "2/2", when);
  }
  EXPECT_EQ(racing.count, 0) << "frames of the demonstrated race, the first at " << racing.first;

  // The player's own race stands ready: its clock at zero, not at the demonstration's time, and the
  // words on show ask for a tap, as the start panel does, and for no button that is not there.
  ASSERT_TRUE(play.OwnLine());
  RunFrames(1);
  ASSERT_TRUE(gui.raceStartPopup->IsVisible());
  EXPECT_EQ(gui.timeLabel->GetText(), "00.00");
  EXPECT_EQ(gui.lapLabel->GetText(), "1/2");
  const std::string hint = gui.hintNotifier->label->GetText();
  const VGUILabel* start = gui.raceStartPopup->GetComponentInChildren<VGUILabel>();
  ASSERT_NE(start, nullptr);
  for (const std::string& text : {hint, start->GetText()}) {
    const std::vector<std::string> words = Words(text);
    EXPECT_NE(std::find(words.begin(), words.end(), "tap"), words.end()) << text;
    EXPECT_EQ(std::find(words.begin(), words.end(), "go"), words.end()) << text;
  }
}

// Where Restart is pressed during the demonstration: while its finger draws, or while a car races its line.
struct RestartCase {
  std::string name;
  bool inTheRace;
};

void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class DemonstrationRestart : public race_test::LevelScene, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // A tap at the pointer pixel p, a moment from now.
  void Tap(Vector2 p) {
    engine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
        engine::detail::InputScript::Parse(testing_support::TapScript(Now() + 0.1, p), "taps")));
  }
};

// Restart during the demonstration starts the level again, and so the demonstration from its beginning,
// as the first level opens: the intro before any drawing, then the finger drawing the demo line (the
// start markers gone) and a car racing it through every gate in order.
TEST_P(DemonstrationRestart, StartsTheDemonstrationAgainFromItsBeginning) {
  GameState::SetRaceBuiltinLine();
  GameScreenRunner* loaded = LoadLevelWithDemonstration(GameState::GetLevel(0).key);
  ASSERT_NE(loaded, nullptr);
  const engine::Ref<GameScreenRunner> before(loaded);
  // A third of the demo line drawn, or three seconds into its race.
  if (GetParam().inTheRace) {
    ASSERT_TRUE(race_test::FirstLevelPlay(engine(), *loaded).Replay());
    RunFrames(60);
    Tap(Vector2(240.0f, 160.0f));
    for (int frame = 0; frame < 60 && !loaded->GetPlayer(0).IsRacing(); ++frame) RunFrames(1);
    RunFrames(3 * 60);
    ASSERT_TRUE(loaded->GetPlayer(0).IsRacing());
  } else {
    for (int frame = 0; frame < 60 * 60 && loaded->tutorial->pointIndex < 70; ++frame) RunFrames(1);
    ASSERT_TRUE(loaded->IsInDrawState());
  }
  ASSERT_TRUE(loaded->tutorial->IsPlaying());

  // A tap on the Restart button that shows.
  const VGUIElement& restart = *loaded->gui->drawControlA;
  ASSERT_TRUE(restart.IsVisible());
  Tap(race_test::PointerOver(*loaded, restart.transform().position()));
  for (int frame = 0; frame < 60 && before; ++frame) RunFrames(1);
  ASSERT_FALSE(before) << "the level is loaded again";
  RunFrames(1);
  GameScreenRunner* again = TheRunner();
  ASSERT_NE(again, nullptr);
  Tutorial& tutorial = *again->tutorial;
  PlayerResources& player = again->GetPlayer(0);
  EXPECT_TRUE(again->IsInDrawState());
  EXPECT_TRUE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.replaying);
  EXPECT_EQ(player.GetPath().GetCount(), 0);
  EXPECT_EQ(again->gui->hintNotifier->label->GetText(), tutorial.introText);
  EXPECT_FALSE(again->gui->playerPopups.at(0)->IsVisible()) << "no drawing panel over the demonstration's";

  race_test::FirstLevelPlay play(engine(), *again);
  ASSERT_TRUE(play.Replay([&] {
    if (!tutorial.replaying || !again->IsInDrawState()) return;
    EXPECT_FALSE(again->startMarkerA->IsVisible()) << Now();
    EXPECT_FALSE(again->startMarkerB->IsVisible()) << Now();
    EXPECT_EQ(player.GetPath().GetCount(), tutorial.pointIndex) << Now();
  }));
  race_test::RaceTrace trace(player);
  ASSERT_TRUE(play.DemonstratedRace([&] { trace.AfterFrame(); }));
  for (const std::string& gate :
       race_test::MissedGates(*again, trace.steps(), race_test::GateSegments(*again), GameState::GetLaps())) {
    ADD_FAILURE() << "the demonstrated car: " << gate;
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, DemonstrationRestart,
                         ::testing::Values(RestartCase{"WhileTheFingerDraws", false},
                                           RestartCase{"WhileTheCarRaces", true}),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

// A level and the start mode it is raced in.
struct HiddenCase {
  std::string name;
  std::string key;
  void (*mode)();
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

std::vector<HiddenCase> HiddenCases() {
  std::vector<HiddenCase> cases;
  for (const std::string& key : race_test::LevelKeys()) {
    if (key != GameState::GetLevel(0).key) cases.push_back({key, key, &GameState::SetRaceBuiltinLine});
  }
  const std::string first = GameState::GetLevel(0).key;
  cases.push_back({first + "AgainstTheLocalBest", first, &GameState::SetRaceLocalBest});
  cases.push_back({first + "AgainstTheOnlineBest", first, &GameState::SetRaceOnlineBest});
  return cases;
}

class HiddenDemo : public race_test::LevelScene, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenDemo, NeverStarts) {
  const HiddenCase& c = GetParam();
  c.mode();
  GameScreenRunner* loaded = LoadLevelWithDemonstration(c.key);
  ASSERT_NE(loaded, nullptr);
  Tutorial& tutorial = *loaded->tutorial;
  EXPECT_FALSE(tutorial.IsVisible());
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.ShowRaceHintsOnce());
  RunFrames(60);
  EXPECT_TRUE(tutorial.demoLine.empty()) << "it never started";
  EXPECT_FALSE(tutorial.IsInvoking(Tutorial::kStartDemoCall));
  EXPECT_FALSE(tutorial.finger->IsVisible());
  EXPECT_EQ(loaded->gui->hintNotifier->label->GetText(), "");
  EXPECT_GT(ActiveGates(*loaded), 0) << "the gates were never switched off";
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenDemo, ::testing::ValuesIn(HiddenCases()),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) { return info.param.name; });

}  // namespace
