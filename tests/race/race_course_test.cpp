// Whole races on the test course, played the way a player plays them: the
// finger's path goes in as an input script, one move per frame, taken from
// the course's own gates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "game/time_format.hpp"
#include "online/online_types.hpp"
#include "race/car.hpp"
#include "race/draw_state.hpp"
#include "race/finish_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "race/race_types.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/course_test.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/widget_types.hpp"

namespace {

using testing_support::FingerPath;
using testing_support::FingerStroke;
using testing_support::TapScript;

using race_test::kCourse;

// The finger's pace round the course, in pixels per second: a fast line
// that the car can still hold in the corners.
constexpr double kFingerSpeed = 150.0;
// The go control and the start popup are ready to be tapped by then.
constexpr double kTapDelay = 1.5;
// A whole race of the course ends well within this many seconds of game time.
constexpr double kRaceLimit = 240.0;
// Any point of the screen: a ready popup hides at the next touch.
constexpr engine::Vector2 kAnywhere{240.0f, 160.0f};

class RaceCourse : public race_test::CourseTest {
 protected:
  GameScreenRunner& Start() { return LoadCourse(1); }

  // Every player in turn draws the course's laps, one stroke each at its own
  // finger speed, the next player a second after the last release; then the
  // go control is tapped.
  std::string Turns(const std::vector<double>& speeds, double start) {
    std::string script;
    double time = start;
    for (const double speed : speeds) {
      const FingerStroke stroke =
          FingerPath(race_test::CourseStroke(runner(), GameState::GetLaps(), speed), time);
      script += stroke.script;
      time = stroke.endTime + 1.0;
    }
    lastRelease_ = time - 1.0;
    return script + TapScript(time - 1.0 + kTapDelay, kAnywhere);
  }
  void Play(const std::string& script) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "course")));
  }
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
  // Runs until the results show, at most kRaceLimit seconds of game time.
  bool RunToResults() {
    while (!runner().IsInFinishState() && engine::Time::time() < kRaceLimit) RunFrames(1);
    return runner().IsInFinishState();
  }
  double lastRelease_ = 0.0;
};

TEST_F(RaceCourse, ASinglePlayerDrawsAllLapsRacesAloneAndEntersTheScoreList) {
  Start();
  Play(Turns({kFingerSpeed}, 0.5));
  RunUntil(lastRelease_ + 0.2);
  ASSERT_TRUE(runner().IsInRaceState()) << "the turn ends at the release after the wrong gate";
  PlayerResources& player = runner().GetPlayer(0);
  Path& line = player.GetPath();
  EXPECT_GT(line.GetCount(), 100);
  EXPECT_EQ(line.GetPoint(line.GetCount() - 1).lap, GameState::GetLaps() - 1)
      << "the line ends at the finish: what was drawn after it, on and back over it, is cut";
  EXPECT_TRUE(gui().raceStartPopup->IsVisible());

  // The lap text follows the car's laps while it races.
  std::vector<std::string> laps;
  while (!runner().IsInFinishState() && engine::Time::time() < kRaceLimit) {
    RunFrames(1);
    if (runner().IsInRaceState() && (laps.empty() || laps.back() != runner().GetLapText())) {
      laps.push_back(runner().GetLapText());
    }
  }
  EXPECT_EQ(laps, (std::vector<std::string>{"1/2", "2/2"}));
  ASSERT_TRUE(runner().IsInFinishState());
  EXPECT_FALSE(player.IsRacing());
  const float time = player.GetRaceTime();
  EXPECT_GT(time, 10.0f);
  EXPECT_NEAR(runner().raceState->RaceTime(), time, 0.05f);
  EXPECT_TRUE(gui().singleResultPanel->active());
  EXPECT_TRUE(gui().finishCommonPanel->active());
  EXPECT_FALSE(gui().multiResultPanel->active());

  HiscoreList& list = runner().finishState->GetHiscoreList();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Get(0)->score, time);
  EXPECT_EQ(list.Get(0)->extra, line.ToBase64());
  EXPECT_EQ(GameState::GetCurrentLevel().result, 1);
  EXPECT_TRUE(runner().finishState->firstWin);
  EXPECT_TRUE(gui().firstWinShown->IsVisible());
  for (const auto& entry : log().lines()) {
    EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.message;
  }
}

// Several players: one stroke each, the later players' faster, then one race.
class SeveralPlayers : public RaceCourse, public ::testing::WithParamInterface<int> {};

TEST_P(SeveralPlayers, DrawInTurnRaceTogetherAndAreRankedByTime) {
  const int players = GetParam();
  GameState::SetPlayerCount(players);
  Start();
  std::vector<double> speeds;
  for (int i = 0; i < players; ++i) speeds.push_back(kFingerSpeed - 30.0 * (players - 1 - i));
  Play(Turns(speeds, 0.5));
  RunUntil(lastRelease_ + 0.2);
  ASSERT_TRUE(runner().IsInRaceState());
  ASSERT_EQ(static_cast<int>(runner().GetPlayers().size()), players);
  for (int i = 0; i < players; ++i) EXPECT_GT(runner().GetPlayer(i).GetPath().GetCount(), 100) << i;
  EXPECT_FALSE(gui().raceStartPopup->IsVisible()) << "several players get no start popup";

  ASSERT_TRUE(RunToResults());
  EXPECT_TRUE(gui().multiResultPanel->active());
  EXPECT_FALSE(gui().singleResultPanel->active());
  // The faster a player's finger, the faster the line.
  const std::vector<PlayerResources*> order = runner().PlayersByTime();
  for (int i = 0; i < players; ++i)
    EXPECT_EQ(order[static_cast<std::size_t>(i)]->GetIndex(), players - 1 - i);
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(order[i - 1]->GetRaceTime(), order[i]->GetRaceTime());
  }
  // The ranking lines show the times in that order.
  VGUITextList& ranking = *gui().multiRankingList;
  for (int i = 0; i < players; ++i) {
    EXPECT_EQ(ranking.GetLine(i)->label->GetText(), TimeFormat::SecondsHundredths(order[i]->GetRaceTime()));
  }
  EXPECT_EQ(runner().finishState->GetHiscoreList().Count(), 0);
  EXPECT_LT(GameState::GetCurrentLevel().result, 1);
}

INSTANTIATE_TEST_SUITE_P(TwoAndThree, SeveralPlayers, ::testing::Values(2, 3));

// Lines whose turn ends before the course's last lap, each drawn with the finger and raced as drawn, and a
// complete line for comparison. A line that ended early is faster than the line it races, but has not
// finished: it ranks after every complete line with the laps it drew, enters no list, wins nothing and
// leaves the submit action nothing to send; the screen said so as its turn ended.
enum class Ending {
  Complete,
  // Back over the start a third of the way round, and on across the finish.
  TurnedBack,
  // Lifted a third of the way round, and put down again across the finish.
  Jump,
  // Round the first lap, then to and fro until the line is full, and a jump across the finish.
  FullLine,
};

// A third of the way round, straight back the same way and on across the finish.
std::vector<testing_support::FingerStop> TurnedBackStroke(GameScreenRunner& course) {
  const int gates = static_cast<int>(course.lapTracker->checkPoints.size());
  std::vector<testing_support::FingerStop> stops =
      race_test::CourseStrokeThrough(course, gates / 3, kFingerSpeed);
  for (int i = static_cast<int>(stops.size()) - 2; i >= 0; --i)
    stops.push_back(stops[static_cast<std::size_t>(i)]);
  stops.push_back({race_test::AcrossTheFinish(course, stops.front().point), kFingerSpeed});
  return stops;
}

struct EarlyEnd {
  const char* name;
  int players;
  bool builtinLine;  // a single player races the course's own line
  int shortPlayer;   // whose line it is
  Ending ending;
  int lapsDrawn;
};
void PrintTo(const EarlyEnd& c, std::ostream* out) { *out << c.name; }

class LineThatEndsEarly : public RaceCourse, public ::testing::WithParamInterface<EarlyEnd> {
 protected:
  // The finger's pace to and fro while it fills the line: three points a frame.
  static constexpr double kFillSpeed = 1800.0;

  static double Now() { return engine::Time::timeAsDouble(); }
  // Runs until done, at most limit seconds of game time from now; done's answer.
  bool RunUntilDone(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (!done() && Now() < end) RunFrames(1);
    return done();
  }
  bool TurnEnded(int player) { return runner().IsInRaceState() || runner().drawState->playerIndex != player; }

  // Draws the player's turn, its ending as asked; true when the turn has ended.
  bool DrawTurn(int player, Ending ending) {
    GameScreenRunner& course = runner();
    const int gates = static_cast<int>(course.lapTracker->checkPoints.size());
    const double start = Now() + 0.5;
    std::vector<testing_support::FingerStop> stops;
    if (ending == Ending::Complete) {
      stops = race_test::CourseStroke(course, GameState::GetLaps(), kFingerSpeed);
    } else if (ending == Ending::TurnedBack) {
      stops = TurnedBackStroke(course);
    } else if (ending == Ending::Jump) {
      stops = race_test::CourseStrokeThrough(course, gates / 3, kFingerSpeed);
    } else {
      return DrawFullLine(player, gates, start);
    }
    const FingerStroke stroke = FingerPath(stops, start);
    std::string script = stroke.script;
    if (ending == Ending::Jump)
      script += TapScript(stroke.endTime + 0.5, race_test::AcrossTheFinish(course, stops.back().point));
    Play(script);
    return RunUntilDone([&] { return TurnEnded(player); }, stroke.endTime + 2.0 - Now());
  }

  // Lap 1 and through the first gate of lap 2, then to and fro between the first two gates until the line
  // is full; the finger is lifted there and put down across the finish.
  bool DrawFullLine(int player, int gates, double start) {
    GameScreenRunner& course = runner();
    std::vector<testing_support::FingerStop> stops =
        race_test::CourseStrokeThrough(course, gates + 2, kFingerSpeed);
    const engine::Vector2 past = stops[stops.size() - 3].point;
    const engine::Vector2 next = stops[stops.size() - 2].point;
    stops.resize(stops.size() - 2);
    const engine::Vector2 a = engine::Vector2::Lerp(past, next, 0.3f);
    const engine::Vector2 b = engine::Vector2::Lerp(past, next, 0.7f);
    for (int i = 0; i < Path::maxPoints; ++i) stops.push_back({i % 2 == 0 ? a : b, kFillSpeed});
    Play(FingerPath(stops, start).script);
    if (!RunUntilDone([&] { return course.gui->lineFullPopup->shown; }, 120.0)) return false;
    const engine::Vector2 lift = static_cast<engine::Vector2>(engine::Input::mousePosition());
    const std::string at = " " + std::to_string(lift.x) + " " + std::to_string(lift.y) + "\n";
    Play(std::to_string(Now() + 0.05) + " up" + at +
         TapScript(Now() + 0.5, race_test::AcrossTheFinish(course, lift)));
    return RunUntilDone([&] { return TurnEnded(player); }, 2.0);
  }
};

TEST_P(LineThatEndsEarly, IsRacedAsDrawnButFinishesNothing) {
  const EarlyEnd& c = GetParam();
  // Not won yet, whatever a test before left in the level table.
  GameState::GetCurrentLevel().result = -1;
  GameState::SetPlayerCount(c.players);
  if (c.builtinLine) GameState::SetRaceBuiltinLine();
  GameScreenRunner& course = Start();
  ASSERT_EQ(GameState::GetLaps(), 2) << "the cases' laps are the course's";
  for (int player = 0; player < c.players; ++player) {
    const Ending ending = player == c.shortPlayer ? c.ending : Ending::Complete;
    ASSERT_TRUE(DrawTurn(player, ending)) << "player " << player << "'s turn did not end";
    EXPECT_EQ(course.gui->lineEndedPopup->shown, ending != Ending::Complete) << "player " << player;
  }
  ASSERT_TRUE(course.IsInRaceState());
  PlayerResources& early = course.GetPlayer(c.shortPlayer);
  EXPECT_EQ(early.GetLapsDrawn(), c.lapsDrawn);
  Play(TapScript(Now() + kTapDelay, kAnywhere));
  ASSERT_TRUE(RunUntilDone([&] { return course.IsInFinishState(); }, kRaceLimit));

  const bool complete = c.ending == Ending::Complete;
  const std::vector<PlayerResources*> order = course.PlayersByTime();
  std::vector<std::string> rows;
  for (const PlayerResources* racer : order) {
    rows.push_back(racer == &early && !complete
                       ? std::to_string(c.lapsDrawn) + " of " + std::to_string(GameState::GetLaps()) + " laps"
                       : TimeFormat::SecondsHundredths(racer->GetRaceTime()));
    if (racer != &early && !complete) {
      EXPECT_LT(early.GetRaceTime(), racer->GetRaceTime()) << "the short line's car is the fastest";
    }
  }
  if (!complete) {
    EXPECT_EQ(order.back(), &early) << "ranked after every complete line";
  }
  VGUITextList& ranking = c.players == 1 ? *gui().singleRankingList : *gui().multiRankingList;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(ranking.GetLine(static_cast<int>(i))->label->GetText(), rows[i]) << "line " << i;
  }

  HiscoreList& list = course.finishState->GetHiscoreList();
  const bool alone = c.players == 1 && !c.builtinLine;
  EXPECT_EQ(list.Count(), complete && alone ? 1 : 0);
  EXPECT_EQ(GameState::GetCurrentLevel().result == 1, complete && alone);
  EXPECT_EQ(Trophy::LoadFor(kCourse, std::string(GameState::kResultKind)).has_value(), complete && alone);
  if (c.players == 1) {
    EXPECT_EQ(gui().resultMedal->gameObject().active(), complete && alone);
    EXPECT_EQ(gui().firstWinShown->IsVisible(), complete && alone);
    if (!complete) {
      gui().OnRetrySubmitPressed();
      EXPECT_FALSE(course.finishState->networkHiscores->IsBusy()) << "nothing to send";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineThatEndsEarly,
    ::testing::Values(EarlyEnd{"TurnedBackAfterAThirdOfTheFirstLap", 1, true, 0, Ending::TurnedBack, 0},
                      EarlyEnd{"AJumpThatEndsTheTurn", 1, true, 0, Ending::Jump, 0},
                      EarlyEnd{"AFullLineCutShort", 1, true, 0, Ending::FullLine, 1},
                      EarlyEnd{"TurnedBackRacingAlone", 1, false, 0, Ending::TurnedBack, 0},
                      EarlyEnd{"OnePlayerOfThree", 3, false, 1, Ending::TurnedBack, 0},
                      EarlyEnd{"ACompleteLineAlone", 1, false, 0, Ending::Complete, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The notices of the line come up while the finger that drew it is still down (all laps drawn, or the line
// ended early), and stay up while it is held there.
struct HeldNotice {
  const char* name;
  bool allLaps;  // else turned back
  engine::Ref<VGUIPopup> GameScreenGui::*notice;
};
void PrintTo(const HeldNotice& c, std::ostream* out) { *out << c.name; }

class ANoticeWhileTheFingerIsHeld : public RaceCourse, public ::testing::WithParamInterface<HeldNotice> {};

TEST_P(ANoticeWhileTheFingerIsHeld, StaysUp) {
  const HeldNotice& c = GetParam();
  GameScreenRunner& course = Start();
  std::vector<testing_support::FingerStop> stops = TurnedBackStroke(course);
  if (c.allLaps) {
    // Every lap and a little past the finish, without drawing back over it.
    stops = race_test::CourseStroke(course, GameState::GetLaps(), kFingerSpeed);
    stops.pop_back();
  }
  const FingerStroke stroke = FingerPath(stops, 0.5);
  // The stroke without its release: the finger stays down where it stops.
  Play(stroke.script.substr(0, stroke.script.rfind('\n', stroke.script.size() - 2) + 1));
  VGUIPopup& notice = *(gui().*c.notice);
  while (!notice.shown && engine::Time::time() < stroke.endTime) RunFrames(1);
  ASSERT_TRUE(notice.shown);
  RunFrames(60);
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_TRUE(notice.shown) << "a second later";
}

INSTANTIATE_TEST_SUITE_P(Notices, ANoticeWhileTheFingerIsHeld,
                         ::testing::Values(HeldNotice{"AllLapsDrawn", true, &GameScreenGui::lapsDonePopup},
                                           HeldNotice{"LineEnded", false, &GameScreenGui::lineEndedPopup}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ready line through the middle of every gate, all at one speed, raced alone: for how many frames the car
// slid, and whether it left the road.
struct LineRace {
  float raceTime = 0.0f;
  bool leftTheRoad = false;
  int slidingFrames = 0;
};

class CarOnTheCourse : public RaceCourse {
 protected:
  LineRace RaceAt(int speed) {
    GameScreenRunner& course = Start();
    PlayerResources& racer = course.GetPlayer(0);
    racer.GetPath().SetPoints(race_test::CourseLine(course, GameState::GetLaps(), speed));
    course.GoToRace();
    course.OnGoPressed();
    LineRace result;
    Car& car = *racer.GetCar();
    while (racer.IsRacing() && engine::Time::time() < kRaceLimit) {
      RunFrames(1);
      const engine::Vector3 local =
          car.transform().InverseTransformDirection(car.GetComponent<engine::Rigidbody>()->velocity());
      if (std::abs(local.x) > Car::slideSpeed) ++result.slidingFrames;
      if (course.groundMap->Surface(car.GetPosition()) > 0.0f) result.leftTheRoad = true;
    }
    result.raceTime = racer.GetRaceTime();
    return result;
  }
};

// The car's tuning on the course: a line at full speed round every corner
// holds the road but slides through the corners; a slow one hardly slides.
TEST_F(CarOnTheCourse, AFullSpeedLineHoldsTheRoadAndSlidesInTheCorners) {
  const LineRace fast = RaceAt(100);
  EXPECT_FALSE(fast.leftTheRoad);
  EXPECT_GT(fast.slidingFrames, 4 * 60) << "seconds of sliding in the corners";
  EXPECT_LT(fast.raceTime, 30.0f);
}

TEST_F(CarOnTheCourse, ASlowLineHardlySlides) {
  const LineRace slow = RaceAt(30);
  EXPECT_FALSE(slow.leftTheRoad);
  EXPECT_LT(slow.slidingFrames, 60);
  EXPECT_GT(slow.raceTime, 40.0f);
}

// The real program playing a single player's race from a script: what it
// saves, that a second run is the same run, and what it shows.
class RaceProgram : public RaceCourse {
 protected:
  // Plays the race in this process first, to know the script and when the
  // phases change.
  void SetUp() override {
    Start();
    script_ = Turns({kFingerSpeed}, 0.5);
    Play(script_);
    drawingFrame_ = 360;
    RunFrames(drawingFrame_ - 1);
    fingerAtDrawingShot_ = race_test::PointerOver(runner(), runner().drawingMarker->transform().position());
    RunUntil(lastRelease_ + kTapDelay + 0.5);
    ASSERT_TRUE(runner().GetPlayer(0).IsRacing());
    racingFrame_ = FrameNow() + 6 * 60;
    RunFrames(6 * 60);
    carAtRacingShot_ = race_test::PointerOver(runner(), runner().GetPlayer(0).GetCar()->GetPosition());
    ASSERT_TRUE(RunToResults());
    resultsTime_ = engine::Time::time();
    resultsFrame_ = FrameNow() + 90;
    raceTime_ = runner().GetPlayer(0).GetRaceTime();
    line_ = runner().GetPlayer(0).GetPath().ToBase64();
    std::ofstream(folder_.File("race.txt")) << script_;
  }
  testing_support::ProgramResult Run(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"--scene", kCourse, "--input", folder_.File("race.txt"), "--mute"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(), arguments);
  }

  // The frames run so far, by the game clock (1/60 s a frame).
  int FrameNow() const { return static_cast<int>(std::lround(engine::Time::time() * 60.0)); }

  testing_support::TempDir folder_;
  std::string script_;
  int drawingFrame_ = 0;
  int racingFrame_ = 0;
  int resultsFrame_ = 0;
  engine::Vector2 fingerAtDrawingShot_;
  engine::Vector2 carAtRacingShot_;
  double resultsTime_ = 0.0;
  float raceTime_ = 0.0f;
  std::string line_;
};

TEST_F(RaceProgram, SavesTheTimeTheLineAndTheWinTheSameInEveryRun) {
  const std::string seconds = std::to_string(resultsTime_ + 1.0);
  for (const char* prefs : {"first.sqlite", "second.sqlite"}) {
    const auto run = Run({"--headless", "--seconds", seconds, "--prefs", folder_.File(prefs)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  std::vector<float> times;
  for (const char* prefs : {"first.sqlite", "second.sqlite"}) {
    auto& store = engine::detail::PreferenceStore::Instance();
    ASSERT_TRUE(store.Open(folder_.File(prefs)));
    const HiscoreList list = HiscoreList::Load(kCourse);
    ASSERT_EQ(list.Count(), 1) << prefs;
    times.push_back(list.Get(0)->score);
    EXPECT_EQ(list.Get(0)->extra, line_);
    const std::optional<Trophy> result = Trophy::LoadFor(kCourse, std::string(GameState::kResultKind));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value, 1.0f);
    store.Close();
  }
  EXPECT_EQ(times[0], raceTime_) << "the program races as this test's engine does";
  EXPECT_EQ(std::memcmp(&times[0], &times[1], sizeof(float)), 0) << "two runs, one race time to the bit";
}

bool Red(int r, int g, int b) { return r > 170 && g < 90 && b < 90; }
// The car's translucent black windows over its red body.
bool Window(int r, int g, int b) { return r > 40 && r < 140 && g < 60 && b < 60; }
// The results panel's deep blue.
bool PanelBlue(int r, int g, int b) { return b > 60 && b > r + 15 && g < 100 && r < 80; }

TEST_F(RaceProgram, ScreenshotsShowTheLineTheCarAndTheResults) {
  // The whole course, which reaches the screen's edges.
  const engine::Vector2 middle{240.0f, 160.0f};
  const float course = 240.0f;
  const struct {
    const char* file;
    int frame;
  } shots[] = {{"race_drawing.png", drawingFrame_},
               {"race_racing.png", racingFrame_},
               {"race_results.png", resultsFrame_}};
  for (const auto& shot : shots) {
    const auto run =
        Run({"--screenshot", testing_support::BuildPath(shot.file).string(), "--screenshot-frame",
             std::to_string(shot.frame), "--prefs", folder_.File("shots.sqlite")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  // Drawing: the markers of the line drawn so far, in the player's red; the finger's ring.
  const testing_support::ScreenPicture drawing(testing_support::BuildPath("race_drawing.png").string());
  EXPECT_GT(drawing.CountAround(middle, course, Red), 400);
  EXPECT_GT(drawing.CountAround(fingerAtDrawingShot_, 10.0f, Red), 20);
  // Racing: the red car with its windows where this process's car was at that frame.
  const testing_support::ScreenPicture racing(testing_support::BuildPath("race_racing.png").string());
  EXPECT_GT(racing.CountAround(carAtRacingShot_, 8.0f, Red), 20);
  EXPECT_GT(racing.CountAround(carAtRacingShot_, 8.0f, Window), 2);
  EXPECT_EQ(racing.CountAround(carAtRacingShot_ + engine::Vector2(0.0f, -40.0f), 8.0f, Window), 0);
  // Results: the panel over the course, the time in red on its lines.
  const testing_support::ScreenPicture results(testing_support::BuildPath("race_results.png").string());
  EXPECT_GT(results.CountAround(middle, 60.0f, PanelBlue), 30000);
  EXPECT_GT(results.CountAround(middle, course, Red), 100);
  EXPECT_EQ(drawing.CountAround(middle, 60.0f, PanelBlue), 0);
}

// The end of a complete turn as a player draws it: on over the finish, where the all-laps notice comes
// up on the way, 32 px past its middle, and back over it by 40 px of the finger's way. The turn ends at the lift and the race's start panel
// follows; the program's shots show the notice from the finish until the lift.
class FinishProgram : public RaceCourse {
 protected:
  // The line follows the finger a few pixels behind, so the notice comes up some 20 px past the middle.
  static constexpr float kOnPast = 32.0f;
  static constexpr float kDrawBack = 40.0f;

  // This process plays the stroke up to kOnPast past the finish's middle, as the program does from half
  // a second in, to see where the finger is as the notice comes up; the program's stroke then goes on to
  // there and draws back kDrawBack from where the notice came up.
  void SetUp() override {
    GameScreenRunner& course = Start();
    const int gates = static_cast<int>(course.lapTracker->checkPoints.size());
    std::vector<testing_support::FingerStop> stops =
        race_test::CourseStrokeThrough(course, GameState::GetLaps() * gates, kFingerSpeed);
    const engine::Transform& finish = course.lapTracker->checkPoints.back()->transform();
    const engine::Vector2 middle = race_test::PointerOver(course, finish.position());
    const engine::Vector2 ahead =
        (race_test::PointerOver(course, finish.position() + finish.forward()) - middle).normalized();
    stops.push_back({middle + ahead * kOnPast, kFingerSpeed});
    const FingerStroke onward = FingerPath(stops, 0.5);
    Play(onward.script);
    while (!gui().lapsDonePopup->shown && engine::Time::time() < onward.endTime) RunFrames(1);
    noticed_ = gui().lapsDonePopup->shown;
    noticeFrame_ = FrameNow();
    const engine::Vector2 atNotice = static_cast<engine::Vector2>(engine::Input::mousePosition());
    stops.push_back({atNotice - ahead * kDrawBack, kFingerSpeed});
    const FingerStroke stroke = FingerPath(stops, 0.5);
    liftFrame_ = static_cast<int>(std::lround(stroke.endTime * 60.0)) - 1;
    endFrame_ = liftFrame_ + 60;
    std::ofstream(folder_.File("finish.txt")) << stroke.script;
  }
  static int FrameNow() { return static_cast<int>(std::lround(engine::Time::time() * 60.0)); }
  testing_support::ScreenPicture Shot(int frame) {
    const std::string file = testing_support::BuildPath("finish_" + std::to_string(frame) + ".png").string();
    const auto run = testing_support::RunProgram(
        testing_support::BuildPath("app/slipmark").string(),
        {"--scene", kCourse, "--input", folder_.File("finish.txt"), "--mute", "--prefs",
         folder_.File("shots.sqlite"), "--screenshot", file, "--screenshot-frame", std::to_string(frame)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return testing_support::ScreenPicture(file);
  }

  testing_support::TempDir folder_;
  bool noticed_ = false;
  int noticeFrame_ = 0;
  int liftFrame_ = 0;
  int endFrame_ = 0;
};

TEST_F(FinishProgram, DrawingBackFortyPixelsOverTheFinishEndsTheTurnAndTheNoticeStaysUntilThen) {
  ASSERT_TRUE(noticed_) << "all laps drawn at the finish";
  // The notice's panel stands just above the screen's middle, the race's start panel in it.
  const engine::Vector2 notice{240.0f, 198.0f};
  const engine::Vector2 startPanel{240.0f, 160.0f};
  for (int frame : {noticeFrame_ + 20, (noticeFrame_ + liftFrame_) / 2, liftFrame_}) {
    const testing_support::ScreenPicture shot = Shot(frame);
    EXPECT_GT(shot.CountAround(notice, 12.0f, PanelBlue), 200) << "the notice at frame " << frame;
    EXPECT_EQ(shot.CountAround(startPanel + engine::Vector2(0.0f, -20.0f), 8.0f, PanelBlue), 0)
        << "no start panel yet at frame " << frame;
  }
  const testing_support::ScreenPicture after = Shot(endFrame_);
  EXPECT_EQ(after.CountAround(notice, 12.0f, PanelBlue), 0) << "the notice gone once the turn has ended";
  EXPECT_GT(after.CountAround(startPanel + engine::Vector2(0.0f, -20.0f), 8.0f, PanelBlue), 100)
      << "and the race's start panel up";
}

}  // namespace
