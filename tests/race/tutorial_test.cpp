// The first level's demonstration in a small level scene: the intro, the finger's replay of the demo
// line into the drawing player's line, the demonstrated race and its closing sequence, the race hints
// of the player's first own race, and the levels and modes that show no tutorial.

#include "race/tutorial.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "lines/level_paths.hpp"
#include "race/draw_state.hpp"
#include "race/lap_tracker.hpp"
#include "race/path.hpp"
#include "race/race_state.hpp"
#include "tests/race/race_screen_scene.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using race_screen_test::RaceScreenTest;

constexpr int kDemoPoints = 207;
// The points the replay appends: all but the first and the last.
constexpr int kAppended = kDemoPoints - 2;

// The speed of demo point i: 100, 75, 50, 25, 0, and again.
int DemoSpeed(int i) { return 100 - 25 * (i % 5); }

// The tests' demo line: once round an ellipse from its lowest point, the start (pixel 240, 160), to the
// right first, within the screen.
std::vector<std::int32_t> DemoLineValues() {
  std::vector<std::int32_t> values;
  for (int i = 0; i < kDemoPoints; ++i) {
    const double angle = std::numbers::pi * (-0.5 + 2.0 * i / (kDemoPoints - 1));
    values.push_back(static_cast<std::int32_t>(std::lround(240.0 + 200.0 * std::cos(angle))));
    values.push_back(static_cast<std::int32_t>(std::lround(220.0 + 60.0 * std::sin(angle))));
    values.push_back(DemoSpeed(i));
  }
  return values;
}

// The tests' demo line stands in for the built-in one while this lives.
class OwnDemoLine {
 public:
  OwnDemoLine() { LevelPaths::demoPath = values_; }
  ~OwnDemoLine() { LevelPaths::demoPath = BuiltinDemoPath(); }
  OwnDemoLine(const OwnDemoLine&) = delete;
  OwnDemoLine& operator=(const OwnDemoLine&) = delete;

 private:
  std::vector<std::int32_t> values_ = DemoLineValues();
};

// Where the scene's corners put a reference pixel: ten pixels a unit, the screen's centre at the origin.
Vector3 World(float x, float y) { return {x / 10.0f - 24.0f, 0.0f, y / 10.0f - 16.0f}; }

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Texts of the hint notice, each from its time on.
using Schedule = std::vector<std::pair<double, std::string>>;

// The text that the notice shows at that time: the one due last.
std::string Due(const Schedule& schedule, double now) {
  double latest = -1.0;
  std::string text;
  for (const auto& [time, due] : schedule) {
    if (time <= now + 1e-6 && time >= latest) {
      latest = time;
      text = due;
    }
  }
  return text;
}

class TutorialTest : public RaceScreenTest {
 protected:
  // Loads the first level, which shows the tutorial. The touches, when given, drive the pointer.
  void LoadFirstLevel(const std::string& touches = "") { LoadScene(GameState::GetLevel(0).key, touches); }
  // Loads the level's scene as LoadLevel does, with its objects in the race screen's order: the tutorial
  // after the runner, whose first turn arms gates at the start, and the finger under the tutorial.
  void LoadScene(const std::string& key, const std::string& touches = "") {
    GameState::SelectLevelByKey(key);
    WriteRaceScene(key, SceneOptions());
    race_test::json objects = race_test::json::array();
    race_test::json tutorial;
    race_test::json finger;
    for (race_test::json& object : race_test::RaceSceneObjects(SceneOptions())) {
      if (object["id"] == "tutorial") {
        tutorial = std::move(object);
      } else if (object["id"] == "finger") {
        finger = std::move(object);
      } else {
        objects.push_back(std::move(object));
        if (objects.back()["id"] == "runner") {
          finger["parent"] = "tutorial";
          objects.push_back(tutorial);
          objects.push_back(finger);
        }
      }
    }
    WriteScene(key, race_test::json{{"objects", objects}}.dump());
    if (!touches.empty()) {
      StartEngine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
          engine::detail::InputScript::Parse(touches, "touches")));
    }
    Load(key);
    Frames(1);
  }
  std::string HintShown() { return Gui().hintNotifier->label->GetText(); }
  std::vector<bool> GatesActive() {
    return {Find("Gate1").active(), Find("Gate2").active(), Find("Gate3").active()};
  }
  engine::GameObject& Finger() { return Find("finger"); }
  static Path& Line(int player) { return Runner().GetPlayer(player).GetPath(); }
  static DrawState& Drawing() { return *Runner().drawState; }
  static double Now() { return engine::Time::timeAsDouble(); }

  // Runs frames until the replay hands over to the race; false when it never does.
  bool ReplayToTheEnd() {
    for (int i = 0; i < 400 && Runner().IsInDrawState(); ++i) Frames(1);
    return Runner().IsInRaceState();
  }
  // The whole demonstration: the replay, its race started and at once finished, and the closing
  // sequence, until the last closing hint is out.
  bool PlayTheDemonstration() {
    if (!ReplayToTheEnd()) return false;
    const double end = Now();
    Runner().OnGoPressed();
    SetTimes(std::vector<float>(Runner().GetPlayers().size(), 10.0f));
    while (Now() < end + 11.5) Frames(1);
    return Runner().IsInDrawState() && TheTutorial().demoFinished;
  }
  // The finger at the replay's start, as StartDemo leaves it, without the 6 s of the intro.
  void StartReplayNow() {
    Tutorial& tutorial = TheTutorial();
    tutorial.CancelInvoke(Tutorial::kStartDemoCall);
    tutorial.StartDemo();
  }
  // Lets the clip's plays so far be forgotten, so a later play shows anew.
  static void ForgetPlays(const engine::AudioClip* clip) {
    for (const auto& source : AudioSourcePool::sources) {
      if (source && source->clip() == clip) source->set_clip(nullptr);
    }
  }

 private:
  OwnDemoLine demoLine_;
};

TEST_F(TutorialTest, ItsTextsAreFourteenDistinctOnes) {
  const Tutorial tutorial;
  std::set<std::string> texts(tutorial.hints.begin(), tutorial.hints.end());
  texts.insert(tutorial.introText);
  EXPECT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts.count(""), 0u);
}

// Another level, or the first level raced against a best line: the tutorial never starts.
struct HiddenCase {
  const char* name;
  int level;
  void (*mode)();
};

class HiddenTutorialTest : public TutorialTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTutorialTest, NeitherPlaysNorShowsHintsNorReplays) {
  const HiddenCase& c = GetParam();
  if (c.mode != nullptr) c.mode();
  LoadScene(GameState::GetLevel(c.level).key);
  Tutorial& tutorial = TheTutorial();
  EXPECT_FALSE(tutorial.IsVisible());
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.ShowRaceHintsOnce());
  Frames(40);
  EXPECT_EQ(HintShown(), "");
  EXPECT_TRUE(tutorial.demoLine.empty()) << "it never started";
  EXPECT_FALSE(tutorial.IsInvoking(Tutorial::kStartDemoCall));
  EXPECT_FALSE(tutorial.replaying);
  EXPECT_FALSE(Finger().active());
  // The start markers stand wherever a turn began: the replay never took their place.
  EXPECT_EQ(Find("startMarkerA").active(), Runner().IsInDrawState());
  tutorial.demoFinished = true;
  EXPECT_FALSE(tutorial.ShowRaceHintsOnce());
  EXPECT_FALSE(tutorial.raceHintsShown);
}

INSTANTIATE_TEST_SUITE_P(
    , HiddenTutorialTest,
    ::testing::Values(HiddenCase{"AnotherLevel", 3, nullptr},
                      HiddenCase{"FirstLevelAgainstTheLocalBest", 0, &GameState::SetRaceLocalBest},
                      HiddenCase{"FirstLevelAgainstTheOnlineBest", 0, &GameState::SetRaceOnlineBest}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// A finger drags across the course during the replay; only the demo line reaches the player's line.
TEST_F(TutorialTest, SixSecondsInTheFingerTracesTheDemoLineIntoTheDrawingPlayersLine) {
  LoadFirstLevel("7.0 down 100 100\n7.5 move 200 120\n8.0 move 300 140\n9.0 up 300 140\n");
  Tutorial& tutorial = TheTutorial();
  const std::unique_ptr<engine::AudioClip> lap = Clip("lap");
  Drawing().lapClip = lap.get();
  ASSERT_EQ(tutorial.demoLine.size(), static_cast<std::size_t>(kDemoPoints));
  EXPECT_EQ(GatesActive(), std::vector<bool>(3, false));
  // The scene started at 0 s.
  const Schedule hints = {{0.0, tutorial.introText},
                          {3.0, tutorial.hints[0]},
                          {6.0, tutorial.hints[1]},
                          {9.0, tutorial.hints[2]},
                          {12.0, tutorial.hints[3]}};

  while (Now() < 6.0 - 1e-6) {
    EXPECT_EQ(HintShown(), Due(hints, Now())) << Now();
    EXPECT_FALSE(Finger().active()) << Now();
    EXPECT_TRUE(Find("startMarkerA").active()) << Now();
    EXPECT_EQ(Line(0).GetCount(), 0) << Now();
    Frames(1);
  }
  EXPECT_TRUE(tutorial.replaying);
  EXPECT_TRUE(Finger().active());
  EXPECT_FALSE(Find("startMarkerA").active());
  EXPECT_FALSE(Find("startMarkerB").active());
  EXPECT_TRUE(Runner().Audio()->loop()) << "the drawing sound runs";
  EXPECT_EQ(HintShown(), tutorial.hints[1]);
  EXPECT_EQ(Line(0).GetCount(), 0);

  while (Runner().IsInDrawState() && Now() < 60.0) {
    const int before = tutorial.pointIndex;
    Frames(1);
    EXPECT_EQ(HintShown(), Due(hints, Now())) << Now();
    EXPECT_EQ(Played(lap.get()), before < kDemoPoints / 2 && tutorial.pointIndex >= kDemoPoints / 2)
        << "the lap sound goes with point 103 alone; points " << before << " to " << tutorial.pointIndex;
    ForgetPlays(lap.get());
    EXPECT_FALSE(Drawing().touching) << Now();
  }
  ASSERT_TRUE(Runner().IsInRaceState());
  EXPECT_EQ(tutorial.pointIndex, kDemoPoints - 2);
  EXPECT_FALSE(Finger().active());

  const std::vector<PathPoint> demo = LevelPaths::GetDemoPath();
  ASSERT_EQ(Line(0).GetCount(), kAppended);
  for (int k = 0; k < kAppended; ++k) {
    const PathPoint& p = Line(0).GetPoint(k);
    const PathPoint& d = demo[static_cast<std::size_t>(k + 1)];
    EXPECT_EQ(p.x, d.x) << k;
    EXPECT_EQ(p.y, d.y) << k;
    EXPECT_EQ(p.speed, d.speed) << k;
    ExpectNear(p.worldPosition, World(d.x, d.y), "point " + std::to_string(k));
  }
}

// One frame of the replay from pointIndex `index` at pointFraction `fraction`: the finger stands
// where the frame began and moves on by 22 points a second times (0.3 + 0.7 s), s the speed of the
// frame's starting point, appending every point it passes.
struct FrameCase {
  const char* name;
  int index;
  float fraction;
  double frameTime;
  int appended;
  float fractionLeft;
};

class ReplayFrameTest : public TutorialTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ReplayFrameTest, MovesTheFingerOnByItsShareAndAppendsThePointsPassed) {
  const FrameCase& c = GetParam();
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  StartReplayNow();
  tutorial.pointIndex = c.index;
  tutorial.pointFraction = c.fraction;
  RunFrames(1, c.frameTime);

  EXPECT_EQ(tutorial.pointIndex, c.index + c.appended);
  EXPECT_NEAR(tutorial.pointFraction, c.fractionLeft, 1e-5f);
  ASSERT_EQ(Line(0).GetCount(), c.appended);
  const std::vector<PathPoint>& demo = tutorial.demoLine;
  for (int k = 0; k < c.appended; ++k) {
    EXPECT_EQ(Line(0).GetPoint(k).x, demo[static_cast<std::size_t>(c.index + 1 + k)].x) << k;
    EXPECT_EQ(Line(0).GetPoint(k).speed, DemoSpeed(c.index + 1 + k)) << k;
  }
  // Every point of the frame goes out at the starting point's speed; without one the meter keeps the
  // turn's initial value.
  const float s = static_cast<float>(DemoSpeed(c.index)) / 100.0f;
  EXPECT_EQ(Drawing().GetDrawSpeed(), c.appended > 0 ? s : 1.0f);
  const PathPoint& a = demo[static_cast<std::size_t>(c.index)];
  const PathPoint& b = demo[static_cast<std::size_t>(c.index + 1)];
  ExpectNear(Finger().transform().position(),
             World(a.x + (b.x - a.x) * c.fraction, a.y + (b.y - a.y) * c.fraction), "the finger");
}

// Speeds by index: 100, 75, 50, 25, 0. The engine cuts frames to between 1e-6 s and 1/3 s, so its
// shortest frame stands for a frame time of 0 and its longest for a long frame.
INSTANTIATE_TEST_SUITE_P(
    , ReplayFrameTest,
    ::testing::Values(FrameCase{"FullSpeed", 0, 0.3f, 0.25, 5, 0.8f},
                      FrameCase{"FullSpeedFromFarOn", 5, 0.8f, 0.25, 6, 0.3f},
                      FrameCase{"LongestFrame", 10, 0.3f, 1.0 / 3.0, 7, 0.3f + 22.0f / 3.0f - 7.0f},
                      FrameCase{"ExactlyOneIsNotYetPassed", 0, 0.3125f, 1.0 / 32.0, 0, 1.0f},
                      FrameCase{"QuarterSpeed", 3, 0.5f, 0.25, 3, 0.1125f},
                      FrameCase{"SpeedZeroIsStillPassed", 4, 0.0f, 0.25, 1, 0.65f},
                      FrameCase{"ShortestFrame", 0, 0.5f, 1e-6, 0, 0.500022f},
                      FrameCase{"TheSecondToLastPointEndsTheMoveAndKeepsTheRemainder", 203, 0.9f, 0.25, 2,
                                1.5125f}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The replay's end starts the race. The closing hints come 2, 5, 7, 9 and 11 s later whatever the race
// does; the demonstrated race shows no race hints and ends in the closing sequence, never in the results.
TEST_F(TutorialTest, TheDemonstratedRaceEndsInTheClosingSequenceWhileTheClosingHintsRunOn) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  ASSERT_TRUE(ReplayToTheEnd());
  const double end = Now();
  EXPECT_TRUE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.raceHintsShown);
  EXPECT_TRUE(Find("raceStart").GetComponent<VGUIPopup>()->shown) << "a single player's start panel";
  Find("popup0").SetActive(false);
  const Schedule hints = {{end, HintShown()},
                          {end + 2.0, tutorial.hints[4]},
                          {end + 5.0, tutorial.hints[5]},
                          {end + 5.75, tutorial.hints[9]},
                          {end + 7.0, tutorial.hints[6]},
                          {end + 9.0, tutorial.hints[7]},
                          {end + 11.0, tutorial.hints[8]}};

  // Go after a second; every racer has finished after 5.5 s, which the next step finds.
  while (Now() < end + 11.5) {
    const double before = Now() - end;
    if (std::abs(before - 1.0) < 1e-6) Runner().OnGoPressed();
    if (std::abs(before - 5.5) < 1e-6) SetTimes({10.0f});
    Frames(1);
    const double since = Now() - end;
    EXPECT_EQ(HintShown(), Due(hints, Now())) << since;
    EXPECT_EQ(tutorial.IsPlaying(), since < 5.7) << since;
    EXPECT_EQ(Runner().IsInDrawState(), since > 8.7) << since << ": back to drawing 3 s after the race";
    EXPECT_FALSE(Runner().IsInFinishState()) << since;
    EXPECT_FALSE(Runner().IsInvoking(RaceState::kTransitionCall)) << since;
    if (std::abs(since - 8.75) < 1e-6) {
      EXPECT_TRUE(Find("popup0").GetComponent<VGUIPopup>()->shown) << "the player's intro popup";
    }
  }
  EXPECT_FALSE(tutorial.raceHintsShown);
  EXPECT_EQ(Line(0).GetCount(), 0) << "the player draws a fresh line";
  EXPECT_EQ(GatesActive(), (std::vector<bool>{true, false, true}));
}

TEST_F(TutorialTest, TheFirstOwnRaceShowsTheThreeRaceHintsAtZeroFiveAndTenSecondsAndLaterRacesNone) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  ASSERT_TRUE(PlayTheDemonstration());
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_EQ(HintShown(), tutorial.hints[8]);

  Runner().GoToRace();
  EXPECT_TRUE(tutorial.raceHintsShown);
  EXPECT_EQ(HintShown(), tutorial.hints[10]);
  Frames(19);
  EXPECT_EQ(HintShown(), tutorial.hints[10]);
  Frames(1);
  EXPECT_EQ(HintShown(), tutorial.hints[11]);
  Frames(19);
  EXPECT_EQ(HintShown(), tutorial.hints[11]);
  Frames(1);
  EXPECT_EQ(HintShown(), tutorial.hints[12]);

  // The player draws again and races again.
  Gui().hintNotifier->label->SetText("");
  Runner().GoToDraw();
  Runner().GoToRace();
  EXPECT_TRUE(tutorial.ShowRaceHintsOnce());
  Frames(50);
  EXPECT_EQ(HintShown(), "");
}

TEST_F(TutorialTest, DuringTheDemonstrationItPlaysAndTheRaceShowsNoHints) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  ASSERT_TRUE(tutorial.IsVisible());
  EXPECT_TRUE(tutorial.IsPlaying());
  EXPECT_TRUE(tutorial.ShowRaceHintsOnce());
  Frames(50);
  for (int k = 10; k < Tutorial::kHintCount; ++k) EXPECT_NE(HintShown(), tutorial.hints[k]) << k;
  EXPECT_FALSE(tutorial.raceHintsShown);
}

TEST_F(TutorialTest, TheClosingSequenceShowsItsHintAtOnceAndReturnsToDrawingThreeSecondsLater) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  Runner().GoToRace();
  Runner().lapTracker->DeactivateCheckPoints();
  ASSERT_EQ(GatesActive(), std::vector<bool>(3, false));
  Find("popup0").SetActive(false);

  Runner().StartTutorialFinish();
  EXPECT_EQ(HintShown(), tutorial.hints[9]);
  EXPECT_TRUE(tutorial.demoFinished);
  EXPECT_FALSE(tutorial.IsPlaying());

  Frames(11);
  EXPECT_TRUE(Runner().IsInRaceState());
  EXPECT_EQ(GatesActive(), std::vector<bool>(3, false));
  EXPECT_FALSE(Find("popup0").active());
  // Every gate is switched on before the turn begins, and the turn then arms them as any turn does: the
  // first and the last, not yet the ones between.
  Frames(1);
  EXPECT_EQ(GatesActive(), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Runner().IsInDrawState());
  EXPECT_TRUE(Find("popup0").active());
  EXPECT_TRUE(Find("popup0").GetComponent<VGUIPopup>()->shown);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"DrawPanel", "DrawOverlay"}));
}

// With several players the demo line is the first player's; the others race nothing, and afterwards the
// first player's turn begins with that player's own intro popup.
class SeveralPlayersTutorialTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(SeveralPlayersTutorialTest, TheDemoLineIsTheFirstPlayersAndThenTheFirstPlayerDraws) {
  const int players = GetParam();
  GameState::SetPlayerCount(players);
  LoadFirstLevel();
  ASSERT_TRUE(ReplayToTheEnd());
  EXPECT_EQ(Line(0).GetCount(), kAppended);
  for (int i = 1; i < players; ++i) EXPECT_EQ(Line(i).GetCount(), 0) << i;

  Runner().OnGoPressed();
  // The others finish on their empty lines at the first step.
  SetTimes({10.0f});
  Frames(1);
  EXPECT_TRUE(TheTutorial().demoFinished);
  Frames(12);
  ASSERT_TRUE(Runner().IsInDrawState());
  EXPECT_EQ(Drawing().GetCurrentPlayer(), &Runner().GetPlayer(0));
  EXPECT_EQ(Line(0).GetCount(), 0);
  EXPECT_TRUE(Find("popup1").GetComponent<VGUIPopup>()->shown);
  EXPECT_FALSE(Find("popup0").GetComponent<VGUIPopup>()->shown);
}

INSTANTIATE_TEST_SUITE_P(, SeveralPlayersTutorialTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Players";
                         });

// The finger stands over the reference-screen point (not clamped), lying flat and facing the camera,
// turned about the vertical by 3 degrees per world unit of x: Euler angles (90, 90 + 3 x, 0).
struct FingerCase {
  const char* name;
  Vector2 pixel;
};

class FingerPlacementTest : public TutorialTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerPlacementTest, LiesOverThePointTurnedByItsWorldX) {
  const FingerCase& c = GetParam();
  LoadFirstLevel();
  TheTutorial().MoveFinger(c.pixel);
  const engine::Transform& finger = Finger().transform();
  const Vector3 w = World(c.pixel.x, c.pixel.y);
  ExpectNear(finger.position(), w, "position");
  ExpectNear(finger.forward(), Vector3(0.0f, -1.0f, 0.0f), "facing down");
  const double turn = (90.0 + 3.0 * w.x) * std::numbers::pi / 180.0;
  ExpectNear(finger.up(),
             Vector3(static_cast<float>(std::sin(turn)), 0.0f, static_cast<float>(std::cos(turn))),
             "turned about the vertical");
}

INSTANTIATE_TEST_SUITE_P(, FingerPlacementTest,
                         ::testing::Values(FingerCase{"Centre", {240.0f, 160.0f}},
                                           FingerCase{"BottomLeft", {0.0f, 0.0f}},
                                           FingerCase{"TopRight", {480.0f, 320.0f}},
                                           FingerCase{"BeyondTheScreen", {600.0f, -32.0f}}),
                         [](const ::testing::TestParamInfo<FingerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
