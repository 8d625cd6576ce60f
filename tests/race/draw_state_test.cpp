// The drawing phase in a small headless level, driven by scripted touches
// frame by frame: the first gate opening the turn, points from the finger's
// moves and speeds, wrong gates ending a turn (and the notice of a line they
// end before its last lap), the next player, full and completed lines,
// restarting, and the drawing sound.

#include "race/draw_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "game/game_state.hpp"
#include "race/car.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/lap_tracker.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/engine/input/same_frame_tap.hpp"
#include "tests/race/race_test_scene.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_popup.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// 64 frames a second keep every frame's time exact in a float.
constexpr double kFrame = 1.0 / 64.0;

// Touch events by frame number: frame n runs at game time n / 64.
class Touches {
 public:
  Touches& Down(int frame, float x, float y) { return Add(frame, "down", x, y); }
  Touches& Move(int frame, float x, float y) { return Add(frame, "move", x, y); }
  Touches& Up(int frame, float x, float y) { return Add(frame, "up", x, y); }
  const std::string& text() const { return text_; }

 private:
  Touches& Add(int frame, const char* kind, float x, float y) {
    text_ += std::to_string(frame * kFrame) + " " + kind + " " + std::to_string(x) + " " + std::to_string(y) +
             "\n";
    return *this;
  }
  std::string text_;
};

// The level, in reference pixels (world = pixel + 10 in x and z, at height 0.5): Gate1 (the first gate)
// stands across x = 100 and Gate2 across x = 300, both for y from 100 to 220; Gate3 (the last) lies
// along y = 240 for x from 50 to 250. A lap runs right over Gate1 and Gate2, up, left above Gate3 and
// down through it. The pointer starts at the screen centre (240, 160), clear of every gate.
race_test::RaceSceneOptions LevelOptions() {
  using race_test::Asset;
  using race_test::Position;
  race_test::RaceSceneOptions options;
  options.gates = {race_test::Gate("Gate1", {110, 0, 170}, {1, 4, 120}),
                   race_test::Gate("Gate2", {310, 0, 170}, {1, 4, 120}),
                   race_test::Gate("Gate3", {160, 0, 250}, {200, 4, 1})};
  options.carGravity = false;
  options.soundPoolSize = 8;
  options.cornerA = Position(10, 0.5f, 330);
  options.cornerB = Position(490, 0, 10);
  options.startTransforms = {{{"position", {40, 0.5, 40}}, {"rotation", {0, 90, 0}}},
                             {{"position", {60, 0.5, 40}}, {"rotation", {0, 45, 0}}},
                             Position(80, 0.5f, 40)};
  // Touches would dismiss a popup, and none may time out while a line is drawn.
  options.popupFields = {{"displayTime", 1000}, {"tapToDismiss", false}};
  options.drawStateFields = {{"drawingLoopClip", Asset("sounds/loop.wav")},
                             {"drawStartClip", Asset("sounds/start.wav")},
                             {"wrongCheckPointClip", Asset("sounds/wrong.wav")}};
  return options;
}

class DrawStateTest : public race_test::RaceSceneTest {
 protected:
  DrawStateTest() {
    GameState::ResetModes();
    GameState::opponentAllowed = false;
    // Not the first level, so the tutorial stays hidden.
    GameState::SelectLevelByIndex(1);
    GameState::SetSeparateStarts(true);
    const std::string second = audio_test::WavBytes(audio_test::Constant(8000, 1, 1000), 1, 8000);
    for (const char* clip : {"loop", "start", "wrong"})
      WriteData("sounds/" + std::string(clip) + ".wav", second);
  }
  ~DrawStateTest() override {
    // A fault in a handler is contained and logged, so it would not fail a test by itself.
    EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0) << "no handler failed";
    GameState::ResetModes();
    GameState::SetPlayerCount(1);
    GameState::opponentAllowed = true;
  }

  // Loads the level for that many players and laps with the touches; the runner sets the race up and
  // enters drawing as the scene starts. Then runs the first frame.
  void LoadLevel(int players, int laps, const Touches& touches,
                 const race_test::RaceSceneOptions& options = LevelOptions()) {
    GameState::SetPlayerCount(players);
    GameState::SetLaps(laps);
    WriteRaceScene("level", options);
    StartEngine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
        engine::detail::InputScript::Parse(touches.text(), "touches")));
    Load("level");
    RunFrames(1, kFrame);
  }
  // Runs frames up to and including frame n.
  void RunTo(int frame) {
    while (engine::Time::frameCount() < frame) RunFrames(1, kFrame);
  }

  static DrawState& Draw() { return *Runner().drawState; }
  static GameScreenGui& Gui() { return *Runner().gui; }
  static Path& Line(int player) { return Runner().GetPlayer(player).GetPath(); }
  static engine::AudioSource& DrawingSound() { return *Runner().Audio(); }
  static bool PopupShown(const engine::Ref<VGUIPopup>& popup) { return popup->shown; }
  // Every play takes the next source of the sound effects' ring, which keeps the clip.
  static long Plays(const engine::AudioClip* clip) {
    return std::count_if(AudioSourcePool::sources.begin(), AudioSourcePool::sources.end(),
                         [clip](const auto& source) { return source && source->clip() == clip; });
  }

  // Where the line's smoothing puts these pointer positions, added in this order to an empty line.
  static std::vector<Vector2> Smoothed(const std::vector<Vector2>& raw) {
    Path reference(&Runner(), Runner().groundMap, false, nullptr, Path::defaultColor);
    reference.Reset();
    std::vector<Vector2> stored;
    for (const Vector2& q : raw) {
      PathPoint p;
      const Vector2 s = reference.Smooth(q);
      p.x = s.x;
      p.y = s.y;
      reference.AppendPoint(p, false);
      stored.push_back(s);
    }
    return stored;
  }

  static std::vector<Vector2> Positions(Path& line) {
    std::vector<Vector2> positions;
    for (int i = 0; i < line.GetCount(); ++i) positions.emplace_back(line.GetPoint(i).x, line.GetPoint(i).y);
    return positions;
  }
  static std::vector<int> Speeds(Path& line) {
    std::vector<int> speeds;
    for (int i = 0; i < line.GetCount(); ++i) speeds.push_back(line.GetPoint(i).speed);
    return speeds;
  }
};

// The finger comes down right of Gate1 and opens the turn by moving left over it at frame 3, which adds the
// first point at (90, 160).
Touches OpenAt90() { return Touches().Down(2, 120, 160).Move(3, 90, 160); }

TEST_F(DrawStateTest, EnteringHidesTheMarkerAndSetsUpTheFirstTurn) {
  LoadLevel(1, 1, Touches());
  DrawState& draw = Draw();
  GameScreenRunner& runner = Runner();
  EXPECT_TRUE(runner.IsInDrawState());
  EXPECT_TRUE(draw.active);
  EXPECT_EQ(draw.GetCurrentPlayer(), &runner.GetPlayer(0));
  EXPECT_TRUE(draw.waitingForCheckPoint);
  EXPECT_TRUE(draw.firstPointPending);
  EXPECT_TRUE(draw.mayDraw);
  EXPECT_EQ(draw.drawSpeed, 1.0f);
  EXPECT_TRUE(draw.touchRaycaster->sendSegmentRays);
  EXPECT_FALSE(runner.drawingMarker->IsVisible());
  EXPECT_EQ(runner.Audio()->clip(), Draw().drawingLoopClip.get());
  EXPECT_EQ(runner.Audio()->volume(), 1.3f);
  EXPECT_EQ(runner.colourRenderer->material()->color(), engine::Color(1, 0, 0, 1));

  // Both start markers over the first start, A also turned like it.
  const engine::Transform& start = *runner.GetPlayer(0).GetStart();
  ASSERT_TRUE(runner.startMarkerA->IsVisible());
  ASSERT_TRUE(runner.startMarkerB->IsVisible());
  EXPECT_EQ(runner.startMarkerA->transform().position(), Vector3(40, 0.6f, 40));
  EXPECT_EQ(runner.startMarkerB->transform().position(), Vector3(40, 0.7f, 40));
  EXPECT_LT(Vector3::Distance(runner.startMarkerA->transform().forward(), start.forward()), 1e-5f);
  EXPECT_TRUE(PopupShown(Gui().playerPopups[0])) << "the runner shows the intro after set-up";
}

TEST_F(DrawStateTest, NoPointIsAddedBeforeTheFingerPassesTheFirstGate) {
  LoadLevel(1, 1, OpenAt90().Up(6, 90, 160));
  DrawState& draw = Draw();
  RunTo(2);
  EXPECT_TRUE(draw.touching);
  EXPECT_TRUE(DrawingSound().isPlaying()) << "the press starts the drawing sound";
  EXPECT_TRUE(DrawingSound().loop());
  EXPECT_TRUE(Gui().IsInvoking(DrawState::kHideControlsCall));
  EXPECT_EQ(Line(0).GetCount(), 0);
  EXPECT_TRUE(draw.waitingForCheckPoint);

  RunTo(3);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
  EXPECT_EQ(Line(0).GetPoint(0).y, 160.0f);
  EXPECT_EQ(Line(0).GetPoint(0).speed, 100) << "the first point always has full speed";
  EXPECT_EQ(draw.drawSpeed, 1.0f);
  EXPECT_EQ(draw.lastPoint, Vector2(90, 160));
  EXPECT_EQ(draw.lastPointTime, static_cast<float>(3 * kFrame));
  EXPECT_FALSE(draw.touchRaycaster->sendSegmentRays);
  EXPECT_FALSE(Runner().startMarkerA->IsVisible());
  EXPECT_FALSE(Runner().startMarkerB->IsVisible());
  EXPECT_EQ(Runner().lapTracker->next, 1);

  // Lifting the finger keeps the turn open.
  RunTo(6);
  EXPECT_FALSE(draw.touching);
  EXPECT_FALSE(DrawingSound().isPlaying());
  EXPECT_FALSE(Gui().IsInvoking(DrawState::kHideControlsCall));
  EXPECT_TRUE(draw.mayDraw);
  EXPECT_TRUE(Runner().IsInDrawState());
  EXPECT_EQ(Line(0).GetCount(), 1);
}

TEST_F(DrawStateTest, MovesAddPointsAtMostSixteenPixelsApart) {
  LoadLevel(1, 1,
            OpenAt90()
                .Move(11, 97, 160)      // 7 px in 1/8 s: no point yet
                .Move(19, 99.5f, 160)   // 9.5 px from (90, 160) in 1/4 s: one point, not rounded
                .Move(27, 115.5f, 160)  // exactly 16 px: one point, not rounded
                .Move(35, 155.5f, 160)  // 40 px: three steps, four points rounded down
                .Up(36, 155.5f, 160)
                .Down(43, 155.5f, 60));  // 100 px below the end: the line goes on from its end
  DrawState& draw = Draw();
  RunTo(11);
  EXPECT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(draw.drawSpeed, static_cast<float>((56.0 - 20.0) / 180.0)) << "56 px/s";
  EXPECT_EQ(draw.lastPoint, Vector2(90, 160)) << "short moves add up";

  RunTo(19);
  EXPECT_EQ(Line(0).GetCount(), 2);
  EXPECT_EQ(draw.drawSpeed, 0.75f) << "38 px/s gives 0.1, limited to 25 below the first point";
  EXPECT_EQ(draw.lastPoint, Vector2(99.5f, 160));
  EXPECT_EQ(draw.lastPointTime, static_cast<float>(19 * kFrame));
  EXPECT_FALSE(Runner().drawingMarker->IsVisible());

  RunTo(27);
  EXPECT_EQ(Line(0).GetCount(), 3);
  EXPECT_EQ(draw.drawSpeed, 0.6f) << "128 px/s";
  // The marker follows the finger once the line has two points, facing the point before the last.
  const engine::Transform& marker = Runner().drawingMarker->transform();
  EXPECT_TRUE(Runner().drawingMarker->IsVisible());
  EXPECT_LT(Vector3::Distance(marker.position(), Vector3(125.5f, 0.5f, 170)), 1e-4f);
  const Vector3 toPoint = (Line(0).GetPoint(0).worldPosition - marker.position()).normalized();
  EXPECT_LT(Vector3::Distance(marker.forward(), toPoint), 1e-5f);

  RunTo(35);
  EXPECT_EQ(Line(0).GetCount(), 7);
  EXPECT_EQ(draw.drawSpeed, 0.85f) << "the run's first point is limited, the others follow it";

  RunTo(43);
  const std::vector<Vector2> raw = {{90, 160},  {99.5f, 160}, {115.5f, 160}, {115, 160}, {128, 160},
                                    {142, 160}, {155, 160},   {155, 160},    {155, 145}, {155, 131},
                                    {155, 117}, {155, 102},   {155, 88},     {155, 74},  {155, 60}};
  EXPECT_EQ(Positions(Line(0)), Smoothed(raw));
  EXPECT_EQ(Speeds(Line(0)),
            (std::vector<int>{100, 75, 60, 85, 85, 85, 85, 100, 100, 100, 100, 100, 100, 100, 100}));
  EXPECT_EQ(Line(0).GetPoint(14).lap, 0);
}

TEST_F(DrawStateTest, SlowMovesLowerThePitchAndBelowHalfSpeedTheBrakeSounds) {
  // Each move is 9.5 px in 1/4 s (38 px/s, the speed value 0.1); the line lets each point fall by 25.
  LoadLevel(1, 1, OpenAt90().Move(19, 99.5f, 160).Move(35, 109, 160).Move(51, 118.5f, 160));
  RunTo(3);
  // The car has never been active, so it has no brake source yet; give it the one it would have after a race.
  Car& car = *Runner().GetPlayer(0).GetCar();
  car.brakeSource = GeneralSoundEffects::AddSource(&car.gameObject(), nullptr);
  engine::AudioSource& brake = *car.brakeSource;
  brake.set_volume(0.0f);
  struct Case {
    int frame;
    float drawSpeed;
    float brakeVolume;
  };
  for (const Case& c : {Case{19, 0.75f, 0.0f}, Case{35, 0.5f, 0.0f}, Case{51, 0.25f, 1.0f}}) {
    RunTo(c.frame - 1);
    const double before = DrawingSound().pitch();
    RunTo(c.frame);
    EXPECT_NEAR(DrawingSound().pitch(), 0.3 + 1.5 * (0.6 * 0.1 + 0.4 * before), 1e-6) << c.frame;
    EXPECT_EQ(Draw().drawSpeed, c.drawSpeed) << c.frame;
    EXPECT_EQ(brake.volume(), c.brakeVolume) << c.frame;
  }
}

// A press and a release reported in one frame count as the press alone. Real input never reports both at
// once, so the tap is set in the input state directly.
TEST_F(DrawStateTest, APressAndAReleaseInOneFrameCountAsThePress) {
  LoadLevel(1, 1, Touches());
  engine().SetInputFeed(std::make_unique<input_test::SameFrameTap>(2 * kFrame, Vector2(120, 160)));
  RunTo(2);
  EXPECT_TRUE(Draw().touching);
  EXPECT_TRUE(DrawingSound().isPlaying());
  EXPECT_TRUE(Gui().IsInvoking(DrawState::kHideControlsCall));
}

// A tap so quick that its press and release come in one frame: the release follows a frame later and ends
// the touch, so the drawing sound stops.
TEST_F(DrawStateTest, AQuickTapEndsItsTouchInTheNextFrame) {
  LoadLevel(1, 1, Touches().Down(2, 120, 160).Up(2, 120, 160));
  RunTo(2);
  EXPECT_TRUE(Draw().touching);
  EXPECT_TRUE(DrawingSound().isPlaying());
  RunTo(3);
  EXPECT_FALSE(Draw().touching);
  EXPECT_FALSE(DrawingSound().isPlaying());
  EXPECT_FALSE(Gui().IsInvoking(DrawState::kHideControlsCall));
}

TEST_F(DrawStateTest, TheFingersSpeedBecomesTheSpeedValue) {
  // Moves shorter than 8 px are all measured from the first point, at frame 3.
  struct Case {
    int frame;
    float offset;
    float expected;
    const char* what;
  };
  const std::vector<Case> cases = {
      {4, 3.90625f, 1.0f, "250 px/s"}, {5, 6.25f, 1.0f, "200 px/s"}, {6, 5.15625f, 0.5f, "110 px/s"},
      {7, 1.25f, 0.0f, "20 px/s"},     {8, 1.0f, 0.0f, "12.8 px/s"},
  };
  Touches touches = OpenAt90();
  for (const Case& c : cases) touches.Move(c.frame, 90 + c.offset, 160);
  LoadLevel(1, 1, touches);
  RunTo(3);
  for (const Case& c : cases) {
    RunTo(c.frame);
    EXPECT_EQ(Draw().drawSpeed, c.expected) << c.what;
  }
  EXPECT_EQ(Line(0).GetCount(), 1);
}

TEST_F(DrawStateTest, TheSpeedFractionCountsFromTheSlowestThrottle) {
  LoadLevel(1, 1, Touches());
  DrawState& draw = Draw();
  const std::vector<std::pair<float, float>> cases = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.6f, 0.5f}, {1.0f, 1.0f}};
  for (const auto& [speed, fraction] : cases) {
    draw.SetDrawSpeed(speed);
    EXPECT_EQ(draw.GetSpeedFraction(), fraction) << speed;
  }
  EXPECT_EQ(draw.GetDrawSpeed(), 1.0f);
  draw.active = false;
  EXPECT_EQ(draw.GetDrawSpeed(), 0.0f) << "nothing is drawn outside the phase";
}

TEST_F(DrawStateTest, ThePitchSettlesAtThreeQuartersPlusTwoAndAQuarterTimesTheSpeed) {
  LoadLevel(1, 1, Touches());
  DrawState& draw = Draw();
  engine::AudioSource& sound = DrawingSound();
  sound.set_pitch(1.0f);
  draw.SetDrawingPitch(0.5f);
  EXPECT_EQ(sound.pitch(), 1.35f) << "0.3 + 1.5 x (0.6 x 0.5 + 0.4 x 1)";
  for (const float value : {0.0f, 0.5f, 1.0f}) {
    for (int i = 0; i < 60; ++i) draw.SetDrawingPitch(value);
    EXPECT_NEAR(sound.pitch(), 0.75f + 2.25f * value, 1e-5f) << value;
  }
}

TEST_F(DrawStateTest, AWrongGateMidMoveStopsTheRunAndTheReleaseStartsTheRace) {
  // From (130, 160) straight up to (130, 320): ten steps, through Gate3 before Gate2.
  LoadLevel(1, 1, OpenAt90().Move(11, 130, 160).Move(19, 130, 320).Up(27, 130, 320));
  RunTo(11);
  const int before = Line(0).GetCount();
  RunTo(19);
  const int count = Line(0).GetCount();
  EXPECT_FALSE(Draw().mayDraw);
  EXPECT_LT(count, before + 11) << "the steps after the wrong gate are not added";
  // The run ends with the point whose segment met the gate (world z 250).
  EXPECT_GT(Line(0).GetPoint(count - 1).worldPosition.z, 250.0f);
  EXPECT_LT(Line(0).GetPoint(count - 2).worldPosition.z, 250.0f);
  EXPECT_TRUE(Played(Draw().wrongCheckPointClip.get()));
  EXPECT_FALSE(Runner().drawingMarker->IsVisible());

  RunTo(27);
  EXPECT_TRUE(Runner().IsInRaceState());
  EXPECT_FALSE(Draw().active);
  EXPECT_EQ(Line(0).GetCount(), count);
  EXPECT_EQ(Line(0).points->size(), static_cast<std::size_t>(count)) << "trimmed to the drawn points";
}

TEST_F(DrawStateTest, TheGapBetweenLiftAndPressIsTestedAndAWrongGateThereEndsTheTurn) {
  // Lifted below Gate3 and pressed again above it.
  LoadLevel(1, 1, OpenAt90().Move(11, 130, 160).Move(19, 130, 200).Up(20, 130, 200).Down(27, 130, 260));
  RunTo(20);
  const int count = Line(0).GetCount();
  RunTo(27);
  EXPECT_FALSE(Draw().mayDraw);
  EXPECT_EQ(Line(0).GetCount(), count);
  EXPECT_TRUE(Played(Draw().wrongCheckPointClip.get()));
}

// Before the line's first point each touch stands alone: a tap lifted beyond a gate, then the finger put
// down between the gates. The gap between them is not tested, so Gate3 (the last gate) above the tap below
// it ends nothing, and Gate1 between a tap left of it and the press opens nothing; the finger then opens
// the turn itself, left over Gate1. Whether a fixed step tracks the finger before the drawing sees the
// press (frame 35) or not (frame 33).
struct EarlyTap {
  const char* name;
  Vector2 tap;
  int press;
};
void PrintTo(const EarlyTap& c, std::ostream* out) { *out << c.name; }

class ATapBeforeTheFirstPoint : public DrawStateTest, public ::testing::WithParamInterface<EarlyTap> {};

TEST_P(ATapBeforeTheFirstPoint, TestsNoGapAndCostsNoTurn) {
  const EarlyTap& c = GetParam();
  LoadLevel(1, 1,
            Touches()
                .Down(2, c.tap.x, c.tap.y)
                .Up(4, c.tap.x, c.tap.y)
                .Down(c.press, 120, 160)
                .Move(c.press + 3, 90, 160));
  RunTo(c.press);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_TRUE(Draw().waitingForCheckPoint);
  EXPECT_EQ(Plays(Draw().wrongCheckPointClip.get()), 0);
  EXPECT_FALSE(PopupShown(Gui().lineEndedPopup));
  RunTo(c.press + 3);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Taps, ATapBeforeTheFirstPoint,
                         ::testing::Values(EarlyTap{"AboveTheLastGateNoFixedStep", {120, 260}, 33},
                                           EarlyTap{"AboveTheLastGateAfterAFixedStep", {120, 260}, 35},
                                           EarlyTap{"LeftOfTheFirstGateNoFixedStep", {80, 160}, 33},
                                           EarlyTap{"LeftOfTheFirstGateAfterAFixedStep", {80, 160}, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stroke that misses the start gate says where a line starts; a tap, such as one on a notice, says
// nothing. Either way the next stroke over the start gate draws.
TEST_F(DrawStateTest, AStrokeThatMissesTheStartGateSaysSoAndATapDoesNot) {
  LoadLevel(1, 1,
            Touches()
                .Down(2, 200, 160)
                .Up(3, 200, 160)
                .Down(6, 200, 160)
                .Move(8, 200, 60)
                .Up(10, 200, 60)
                .Down(14, 120, 160)
                .Move(16, 90, 160));
  RunTo(4);
  EXPECT_FALSE(PopupShown(Gui().missedStartPopup)) << "after the tap";
  RunTo(10);
  EXPECT_TRUE(PopupShown(Gui().missedStartPopup)) << "after the stroke";
  EXPECT_EQ(Line(0).GetCount(), 0);
  RunTo(16);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

// The finger's own stroke over the last gate, before the line has a point, ends nothing and sounds nothing.
TEST_F(DrawStateTest, BeforeTheFirstPointTheFingerCrossingTheLastGateEndsNothing) {
  LoadLevel(
      2, 1,
      Touches().Down(2, 120, 230).Move(3, 120, 250).Move(4, 120, 230).Move(6, 120, 160).Move(7, 90, 160));
  RunTo(4);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_EQ(Plays(Draw().wrongCheckPointClip.get()), 0);
  RunTo(7);
  EXPECT_EQ(Draw().playerIndex, 0);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

// The pointer rests at the screen centre, below Gate3, as the level starts: the first press above Gate3
// passes over nothing, and the finger opens the turn from there, round the end of Gate3 and left over Gate1.
TEST_F(DrawStateTest, TheFirstPressOfTheFirstTurnTestsNoGroundBehindIt) {
  LoadLevel(1, 1, Touches().Down(2, 240, 280).Move(3, 280, 280).Move(4, 280, 160).Move(6, 90, 160));
  RunTo(2);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_EQ(Plays(Draw().wrongCheckPointClip.get()), 0);
  EXPECT_EQ(Draw().touchRaycaster->GetUpPosition(), Vector2(240, 280)) << "the segments go on from the press";
  RunTo(6);
  EXPECT_TRUE(Draw().mayDraw);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

// Player 0 lifts the finger above Gate3, the last gate, after crossing it; player 1's first press below it
// neither crosses it nor shows player 1's intro again, whether a fixed step tracks the finger before the
// drawing sees the press (frame 35) or not (frame 33). Player 1 then opens the turn over Gate1.
class LaterPlayersFirstPress : public DrawStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaterPlayersFirstPress, TestsNoGroundBehindIt) {
  const int press = GetParam();
  LoadLevel(2, 1,
            OpenAt90()
                .Move(11, 130, 160)
                .Move(19, 130, 320)
                .Up(27, 130, 320)
                .Down(press, 120, 160)
                .Move(press + 3, 90, 160));
  RunTo(27);
  ASSERT_EQ(Draw().playerIndex, 1);
  const long wrongSounds = Plays(Draw().wrongCheckPointClip.get());
  Gui().playerPopups[2]->PlayHide();
  RunTo(press);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_EQ(Plays(Draw().wrongCheckPointClip.get()), wrongSounds);
  EXPECT_FALSE(PopupShown(Gui().playerPopups[2]));
  RunTo(press + 3);
  EXPECT_TRUE(Draw().mayDraw);
  ASSERT_EQ(Line(1).GetCount(), 1);
  EXPECT_EQ(Line(1).GetPoint(0).x, 90.0f);
}

INSTANTIATE_TEST_SUITE_P(PressFrames, LaterPlayersFirstPress, ::testing::Values(33, 35),
                         [](const auto& info) {
                           return info.param == 35 ? "AfterAFixedStep" : "NoFixedStep";
                         });

TEST_F(DrawStateTest, InATwoPlayerRaceTheReleaseAfterAWrongGateHandsOverToTheSecondPlayer) {
  LoadLevel(2, 1, OpenAt90().Move(11, 130, 160).Move(19, 130, 320).Up(27, 130, 320));
  EXPECT_TRUE(PopupShown(Gui().playerPopups[1])) << "player 0's intro after set-up";
  EXPECT_FALSE(PopupShown(Gui().playerPopups[2]));
  RunTo(26);
  const int count = Line(0).GetCount();
  RunTo(27);
  DrawState& draw = Draw();
  GameScreenRunner& runner = Runner();
  EXPECT_TRUE(runner.IsInDrawState());
  EXPECT_EQ(draw.playerIndex, 1);
  EXPECT_EQ(draw.GetCurrentPlayer(), &runner.GetPlayer(1));
  EXPECT_TRUE(PopupShown(Gui().playerPopups[2]));
  EXPECT_TRUE(draw.mayDraw);
  EXPECT_TRUE(draw.waitingForCheckPoint);
  EXPECT_EQ(Line(0).points->size(), static_cast<std::size_t>(count)) << "player 0's line is kept, trimmed";
  EXPECT_EQ(Line(1).GetCount(), 0);
  EXPECT_EQ(runner.lapTracker->next, 0);
  EXPECT_EQ(runner.colourRenderer->material()->color(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(runner.startMarkerA->transform().position(), Vector3(60, 0.6f, 40));
  EXPECT_TRUE(runner.startMarkerA->IsVisible());
}

// Lifted after the first point and pressed again above Gate3: the gap ends the turn with one point, which
// no car could follow.
TEST_F(DrawStateTest, ATurnEndedBeforeItsSecondPointIsDrawnAgainByTheSamePlayer) {
  LoadLevel(2, 1,
            OpenAt90().Up(4, 90, 160).Down(7, 90, 260).Up(8, 90, 260).Down(11, 120, 160).Move(12, 90, 160));
  RunTo(7);
  DrawState& draw = Draw();
  EXPECT_FALSE(draw.mayDraw);
  EXPECT_EQ(Line(0).GetCount(), 1);

  RunTo(8);
  EXPECT_TRUE(Runner().IsInDrawState());
  EXPECT_EQ(draw.playerIndex, 0);
  EXPECT_TRUE(draw.mayDraw);
  EXPECT_TRUE(draw.waitingForCheckPoint);
  EXPECT_FALSE(PopupShown(Gui().playerPopups[2])) << "no hand-over to player 1";

  RunTo(12);
  EXPECT_EQ(Line(0).GetCount(), 1) << "the same player draws again";
}

// A lap from the first point at (90, 160): right over Gate2, up, left above Gate3 and down through it;
// the lap is complete at frame 16.
Touches Lap() {
  return OpenAt90()
      .Move(5, 350, 160)
      .Move(7, 350, 280)
      .Move(9, 200, 280)
      .Move(11, 200, 230)
      .Move(13, 200, 200)
      .Move(16, 200, 150);
}

TEST_F(DrawStateTest, CompletingAllLapsShowsItsNoticeAndDrawingGoesOn) {
  LoadLevel(1, 1, Lap().Move(20, 150, 150));
  GameScreenRunner& runner = Runner();
  int frame = 3;
  while (runner.GetLap() == 0 && frame < 16) RunTo(++frame);
  ASSERT_EQ(runner.GetLap(), 1);
  EXPECT_TRUE(PopupShown(Gui().lapsDonePopup));
  EXPECT_FALSE(PopupShown(Gui().lineFullPopup));
  EXPECT_EQ(runner.lapTracker->next, 0) << "the gates are armed again";
  const int count = Line(0).GetCount();
  for (int i = 0; i < count; ++i) EXPECT_EQ(Line(0).GetPoint(i).lap, 0);

  RunTo(20);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_GT(Line(0).GetCount(), count);
  EXPECT_EQ(Line(0).GetPoint(Line(0).GetCount() - 1).lap, 1);
}

// Once every lap is drawn, its notice stays up while the finger goes on, beyond its display time, until
// the finger has drawn back over the finish and been lifted; the line the car races then ends at the
// finish, without what was drawn after it.
TEST_F(DrawStateTest, TheAllLapsNoticeStaysUntilTheTurnEndsAndTheLineEndsAtTheFinish) {
  race_test::RaceSceneOptions options = LevelOptions();
  options.popupFields = {{"displayTime", 0.25}, {"tapToDismiss", false}};
  LoadLevel(1, 1, Lap().Move(20, 200, 170).Move(52, 200, 200).Move(60, 200, 280).Up(64, 200, 280), options);
  GameScreenRunner& runner = Runner();
  int frame = 3;
  while (runner.GetLap() == 0 && frame < 18) RunTo(++frame);
  ASSERT_EQ(runner.GetLap(), 1);
  int finish = 0;
  while (finish < Line(0).GetCount() && Line(0).GetPoint(finish).lap == 0) ++finish;
  for (int at : {frame, frame + 32, 59}) {
    RunTo(at);
    EXPECT_TRUE(PopupShown(Gui().lapsDonePopup)) << "frame " << at;
  }
  RunTo(60);
  EXPECT_FALSE(Draw().mayDraw) << "back over the finish";
  RunTo(64);
  ASSERT_TRUE(runner.IsInRaceState());
  RunTo(80);
  EXPECT_FALSE(PopupShown(Gui().lapsDonePopup));
  EXPECT_EQ(Line(0).GetCount(), finish);
  EXPECT_EQ(Line(0).GetPoint(-1).lap, 0);
}

// A wrong gate that ends the turn before its last lap says so at once, and the racer keeps the laps its
// turn completed; drawing back over the finish once every lap is done is how a complete turn ends, and
// says nothing.
struct LineEnd {
  const char* name;
  int laps;
  Touches touches;
  int wrongGate;
  int release;
  bool notice;
  int lapsDrawn;
};
void PrintTo(const LineEnd& c, std::ostream* out) { *out << c.name; }

class AWrongGate : public DrawStateTest, public ::testing::WithParamInterface<LineEnd> {};

TEST_P(AWrongGate, SaysSoWhenItEndsTheLineBeforeItsLastLap) {
  const LineEnd& c = GetParam();
  LoadLevel(1, c.laps, c.touches);
  RunTo(c.wrongGate);
  ASSERT_FALSE(Draw().mayDraw);
  EXPECT_TRUE(Played(Draw().wrongCheckPointClip.get()));
  EXPECT_EQ(PopupShown(Gui().lineEndedPopup), c.notice);
  RunTo(c.release);
  ASSERT_TRUE(Runner().IsInRaceState());
  EXPECT_EQ(Runner().GetPlayer(0).GetLapsDrawn(), c.lapsDrawn);
  EXPECT_EQ(Runner().GetPlayer(0).HasCompleteLine(), !c.notice);
}

// Up from (130, 160) over Gate3 in the middle of the first lap; back up over Gate3 after the lap at (200,
// 150).
INSTANTIATE_TEST_SUITE_P(
    Lines, AWrongGate,
    ::testing::Values(
        LineEnd{"InTheFirstLap", 1, OpenAt90().Move(11, 130, 160).Move(19, 130, 320).Up(27, 130, 320), 19, 27,
                true, 0},
        LineEnd{"AfterTheFirstOfTwoLaps", 2, Lap().Move(20, 200, 280).Up(24, 200, 280), 20, 24, true, 1},
        LineEnd{"AfterTheLastLap", 1, Lap().Move(20, 200, 280).Up(24, 200, 280), 20, 24, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawStateTest, AFullLineIsCutAtTheCurrentLapWithItsNoticeAndAWrongGateThenEndsItShort) {
  // After the first of three laps, the finger goes up and down between Gate1 and Gate2 until the line is
  // full: 14 points a stroke. Then it is lifted and put down again above Gate3.
  Touches touches = Lap();
  const int firstStroke = 20;
  const int strokes = 120;
  for (int i = 0; i < strokes; ++i) touches.Move(firstStroke + i, 200, i % 2 == 0 ? 20.0f : 220.0f);
  const int press = firstStroke + strokes + 4;
  touches.Up(press - 2, 200, 220).Down(press, 200, 260).Up(press + 2, 200, 260);
  LoadLevel(1, 3, touches);
  GameScreenRunner& runner = Runner();
  RunTo(firstStroke - 1);
  ASSERT_EQ(runner.GetLap(), 1);
  int lapZero = 0;
  while (lapZero < Line(0).GetCount() && Line(0).GetPoint(lapZero).lap == 0) ++lapZero;

  int frame = firstStroke - 1;
  while (!PopupShown(Gui().lineFullPopup) && frame < firstStroke + strokes) RunTo(++frame);
  ASSERT_TRUE(PopupShown(Gui().lineFullPopup));
  EXPECT_EQ(Line(0).GetCount(), lapZero) << "the points of lap 1 are removed";
  EXPECT_FALSE(PopupShown(Gui().lapsDonePopup));
  EXPECT_EQ(runner.lapTracker->next, 0);
  EXPECT_TRUE(Draw().mayDraw);

  // The gap crosses the last gate: the line ends in its second lap, and that notice takes the place of the
  // full line's.
  RunTo(press);
  EXPECT_FALSE(Draw().mayDraw);
  EXPECT_TRUE(PopupShown(Gui().lineEndedPopup));
  EXPECT_FALSE(PopupShown(Gui().lineFullPopup));
  RunTo(press + 2);
  ASSERT_TRUE(runner.IsInRaceState());
  EXPECT_EQ(runner.GetPlayer(0).GetLapsDrawn(), 1);
  EXPECT_FALSE(runner.GetPlayer(0).HasCompleteLine());
}

TEST_F(DrawStateTest, RestartingEmptiesTheLineAndTheHeldFingerDrawsOnlyAfterANewPress) {
  LoadLevel(1, 1,
            OpenAt90()
                .Move(11, 130, 160)
                .Move(14, 110, 160)
                .Move(17, 90, 160)
                .Move(20, 70, 160)
                .Up(23, 70, 160)
                .Down(26, 120, 160)
                .Move(29, 90, 160));
  RunTo(11);
  ASSERT_GT(Line(0).GetCount(), 1);
  Gui().playerPopups[0]->PlayHide();
  Runner().OnRestartPressed();
  DrawState& draw = Draw();
  EXPECT_EQ(Line(0).GetCount(), 0);
  EXPECT_TRUE(draw.waitingForCheckPoint);
  EXPECT_TRUE(draw.firstPointPending);
  EXPECT_FALSE(draw.touching);
  EXPECT_TRUE(PopupShown(Gui().playerPopups[0]));
  EXPECT_TRUE(Runner().startMarkerA->IsVisible());
  EXPECT_EQ(Runner().lapTracker->next, 0);

  // The held finger passes Gate1 again, which opens the turn, but adds nothing; its lift undoes the pass,
  // so the new touch opens the turn only when it passes Gate1 itself.
  RunTo(22);
  EXPECT_FALSE(draw.waitingForCheckPoint);
  EXPECT_EQ(Line(0).GetCount(), 0);
  RunTo(23);
  EXPECT_TRUE(draw.waitingForCheckPoint);
  EXPECT_EQ(Runner().lapTracker->next, 0);
  RunTo(26);
  EXPECT_EQ(Line(0).GetCount(), 0);
  RunTo(29);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

// The level under a camera that looks straight down on it, so that pixel (x, y) lies over world (x + 10,
// y + 10), with a restart button over pixel (20, 300), above the left end of Gate3.
race_test::RaceSceneOptions WithRestartButton() {
  race_test::RaceSceneOptions options = LevelOptions();
  json camera = race_test::Object(
      "camera",
      json::array({{{"type", "Camera"}, {"fields", {{"orthographic", true}, {"orthographicSize", 160}}}}}));
  camera["transform"] = {{"position", {250, 20, 170}}, {"rotation", {90, 0, 0}}};
  json button = race_test::Object(
      "restart",
      json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {20, 1, 20}}}}},
                   {{"type", "VGUIButton"},
                    {"fields", {{"target", race_test::Ref("gui")}, {"message", "OnRestartPressed"}}}}}));
  button["transform"] = race_test::Position(30, 5, 310);
  options.extraObjects = {camera, button};
  return options;
}

// The press on the restart button begins the new turn rather than being its first press, and tests no
// ground; the turn's first press, below Gate3, then passes over nothing between the button and itself.
TEST_F(DrawStateTest, ThePressThatRestartsTheTurnIsNotItsFirstPress) {
  LoadLevel(1, 1,
            OpenAt90()
                .Move(11, 130, 160)
                .Up(12, 130, 160)
                .Down(19, 20, 300)
                .Up(20, 20, 300)
                .Down(27, 120, 160)
                .Move(30, 90, 160),
            WithRestartButton());
  RunTo(12);
  ASSERT_GT(Line(0).GetCount(), 1);
  RunTo(19);
  EXPECT_EQ(Line(0).GetCount(), 0) << "the button restarted the turn";
  EXPECT_TRUE(Draw().waitingForCheckPoint);
  RunTo(27);
  EXPECT_TRUE(Draw().mayDraw);
  EXPECT_EQ(Plays(Draw().wrongCheckPointClip.get()), 0);
  RunTo(30);
  ASSERT_EQ(Line(0).GetCount(), 1);
  EXPECT_EQ(Line(0).GetPoint(0).x, 90.0f);
}

// The finger opens the turn and moves on while drawing is blocked, then moves once more after.
TEST_F(DrawStateTest, NothingIsDrawnWhileTheTutorialPlays) {
  LoadLevel(1, 1, OpenAt90().Move(11, 130, 160).Move(19, 170, 160));
  Runner().tutorial->SetVisible(true);
  ASSERT_TRUE(Runner().tutorial->IsPlaying());
  RunTo(11);
  EXPECT_EQ(Line(0).GetCount(), 0);
  EXPECT_FALSE(Draw().touching) << "the press is not read either";
  Runner().tutorial->SetVisible(false);
  RunTo(19);
  EXPECT_EQ(Line(0).GetCount(), 0) << "the finger was never seen coming down";
}

TEST_F(DrawStateTest, NothingIsDrawnWhileTheWidgetsHoldTheInputLock) {
  LoadLevel(1, 1, OpenAt90().Move(11, 130, 160).Move(19, 170, 160));
  VGUIElement::inputLocked = true;
  RunTo(11);
  EXPECT_EQ(Line(0).GetCount(), 0);
  EXPECT_FALSE(Draw().waitingForCheckPoint) << "the finger passed Gate1";
  VGUIElement::inputLocked = false;
  RunTo(12);
  ASSERT_EQ(Line(0).GetCount(), 1) << "the held finger draws once the lock is free";
  EXPECT_EQ(Line(0).GetPoint(0).x, 130.0f);
}

}  // namespace
