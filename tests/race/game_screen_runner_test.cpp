// The runner on the test course: the lap text, the ranking by time and the
// race set-up's outcomes for every start mode.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "game/level_data.hpp"
#include "lines/level_paths.hpp"
#include "online/network_hiscores.hpp"
#include "online/online_types.hpp"
#include "race/car.hpp"
#include "race/draw_state.hpp"
#include "race/finish_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/material_cycler.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "race/race_types.hpp"
#include "race/tutorial.hpp"
#include "scores/hiscore_list.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/race/course_test.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_rendered_element.hpp"
#include "widgets/widget_types.hpp"

namespace {

using scores_test::ScoreServiceStub;

using race_test::kCourse;

// The stand-in service answers after this much real time, so that the
// runner is seen waiting first however fast the frames run.
constexpr std::chrono::milliseconds kReplyDelay{300};

// Three points of a line on the reference screen, as flat triplets.
const std::vector<std::int32_t> kBuiltinPoints{100, 100, 80, 120, 100, 80, 140, 100, 80};
// The only entry is keyed to the course, so a test that installs this table gives the course a
// line of three points, the count expected of a built-in opponent.
const std::vector<LevelPathEntry> kBuiltinLines{{kCourse, kBuiltinPoints}};

// A Base64 line of n points (5 bytes each).
std::string LineOf(int n) {
  // Point i stands at x = 100 + 10 * i, so three points lie at 100, 110 and 120. Tests tell lines
  // apart by their point count alone, which is why stored and downloaded lines are given different
  // lengths.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n * PathPoint::kByteSize));
  for (int i = 0; i < n; ++i) {
    PathPoint p;
    p.x = static_cast<float>(100 + 10 * i);
    p.y = 100.0f;
    p.speed = 70;
    p.Write(bytes, i * PathPoint::kByteSize);
  }
  return engine::Base64Encode(bytes);
}

class GameScreenRunnerTest : public race_test::CourseTest {
 protected:
  // These are static values that outlive a test. Starting with no built-in lines means that an
  // opponent from that table appears only where a test installs one.
  GameScreenRunnerTest() {
    GameState::opponentAllowed = true;
    LevelPaths::paths = {};
  }
  // Puts the real table back for whatever runs later in the same process.
  ~GameScreenRunnerTest() override { LevelPaths::paths = BuiltinLevelPaths(); }

  // Writes to the stored list of the course's key. Tests call it before loading the course,
  // because the set-up looks for a stored entry then.
  void StoreBest(float time, const std::string& line) {
    HiscoreList list = HiscoreList::Load(kCourse);
    list.Insert(std::make_unique<HiscoreEntry>("", time, 0, line), HiscoreListSortOrder::Ascending, 3);
    list.Save();
  }

  // Hides the base class's version and fixes the run at two laps, which the lap and ranking
  // expectations depend on. The qualified name is needed, as the plain one would find this
  // function again.
  GameScreenRunner& LoadCourse() { return CourseTest::LoadCourse(2); }

  std::string Caption() { return gui().opponentNotifier->label->GetText(); }
  bool CaptionShown() { return gui().opponentNotifier->IsVisible(); }
  // Looks at popup 0, the one for a single player; with several players the first popup is at
  // index 1.
  bool IntroShown() { return gui().playerPopups.at(0)->IsVisible(); }

};

TEST_F(GameScreenRunnerTest, LapTextFollowsTheLapUpToTheLastLap) {
  GameScreenRunner& runner = LoadCourse();
  ASSERT_EQ(GameState::GetLaps(), 2);
  struct Case {
    const char* step;
    int n;
    int lap;
    const char* text;
  };
  // The rows run in order on one runner, so each starts from the lap the row before left. The text
  // shows lap + 1 but stops at the total: lap 2 would read 3/2 and shows 2/2. A completed lap
  // never lowers the count (completing 1 at lap 2 leaves 2), while crossing backwards does.
  const Case cases[] = {
      {"set", 0, 0, "1/2"},       {"set", 1, 1, "2/2"},       {"set", 2, 2, "2/2"},
      {"completed", 1, 2, "2/2"}, {"backwards", 0, 0, "1/2"}, {"completed", 1, 1, "2/2"},
      {"completed", 0, 1, "2/2"},
  };
  for (const Case& c : cases) {
    // As a std::string the step is compared by its characters; comparing two char pointers would
    // compare addresses.
    const std::string step = c.step;
    if (step == "set") runner.SetLap(c.n);
    if (step == "completed") runner.OnLapCompleted(c.n);
    if (step == "backwards") runner.OnCrossedBackwards(c.n);
    EXPECT_EQ(runner.GetLap(), c.lap) << c.step << " " << c.n;
    EXPECT_EQ(runner.GetLapText(), c.text) << c.step << " " << c.n;
  }
}

// Lines that went round every lap by time, ties in racer order; after them the lines that ended early
// (their turn's laps below the run's 2), more laps first, then time. Laps beyond the run's count no more.
TEST_F(GameScreenRunnerTest, RanksCompleteLinesByTimeThenTheLinesThatEndedEarlyByLapsAndTime) {
  GameState::SetPlayerCount(3);
  GameScreenRunner& runner = LoadCourse();
  ASSERT_EQ(runner.GetPlayers().size(), 3u);
  ASSERT_EQ(GameState::GetLaps(), 2);
  struct Case {
    std::vector<float> times;
    std::vector<std::optional<int>> lapsDrawn;  // none: a line not drawn in a turn
    std::vector<int> order;
  };
  const std::optional<int> none;
  // In the third case only racer 0 has both laps, so its slower 30 still wins, then one lap beats
  // none. In the fourth, racer 2 has no drawn count and ranks as complete, ahead of two one-lap
  // lines ordered 20 before 30. In the last, 3 laps count as 2, so 35 beats 40.
  const std::vector<Case> cases = {
      {{40, 38, 38}, {none, none, none}, {1, 2, 0}}, {{40, 40, 41}, {2, none, 2}, {0, 1, 2}},
      {{30, 20, 25}, {2, 0, 1}, {0, 2, 1}},          {{30, 20, 25}, {1, 1, none}, {2, 1, 0}},
      {{30, 30, 30}, {0, 0, 0}, {0, 1, 2}},          {{40, 35, 50}, {3, 2, 1}, {1, 0, 2}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    const Case& c = cases[k];
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      PlayerResources& racer = runner.GetPlayer(static_cast<int>(i));
      // With the start at zero the finish time is the race time itself.
      racer.startTime = 0.0f;
      racer.finishTime = c.times[i];
      racer.lapsDrawn = c.lapsDrawn[i];
    }
    std::vector<int> order;
    for (PlayerResources* racer : runner.PlayersByTime()) order.push_back(racer->GetIndex());
    EXPECT_EQ(order, c.order);
  }
  // Index -1 reaches the last of the three racers.
  EXPECT_EQ(runner.GetPlayer(-1).GetIndex(), 2);
}

TEST_F(GameScreenRunnerTest, EntersTheDrawingPhaseLinkedDrawRaceFinishDraw) {
  GameScreenRunner& runner = LoadCourse();
  EXPECT_TRUE(runner.IsInDrawState());
  EXPECT_FALSE(runner.IsInRaceState());
  EXPECT_FALSE(runner.IsInFinishState());
  // The three phases form a ring through plain pointers to states that the runner owns.
  EXPECT_EQ(runner.drawState->next, runner.raceState.get());
  EXPECT_EQ(runner.raceState->next, runner.finishState.get());
  EXPECT_EQ(runner.finishState->next, runner.drawState.get());
  EXPECT_EQ(runner.lapTracker->laps, 2);
  runner.GoToRace();
  EXPECT_TRUE(runner.IsInRaceState());
  // Goes from racing straight back to drawing, without passing through the finish phase.
  runner.GoToDraw();
  EXPECT_TRUE(runner.IsInDrawState());
}

TEST_F(GameScreenRunnerTest, TheSetUpSharesOneGroundMapWhoseValuesAreOneMinusTheGreyOfEveryMapPixel) {
  GameScreenRunner& runner = LoadCourse();
  ASSERT_TRUE(runner.groundMap);
  GroundMap& ground = *runner.groundMap;
  // Identity is checked and not equal content: drawing, tutorial, cars and paths must all read the
  // same map object.
  EXPECT_EQ(runner.drawState->groundMap, runner.groundMap);
  EXPECT_EQ(runner.tutorial->groundMap, runner.groundMap);
  for (const auto& racer : runner.GetPlayers()) {
    EXPECT_EQ(racer->GetCar()->groundMap, runner.groundMap);
    EXPECT_EQ(racer->GetPath().groundMap, runner.groundMap);
  }
  ASSERT_TRUE(runner.surfaceMap);
  EXPECT_EQ(ground.cornerA, runner.cornerA);
  EXPECT_EQ(ground.cornerB, runner.cornerB);
  const std::vector<engine::Color> pixels = runner.surfaceMap->GetPixels();
  ASSERT_EQ(ground.surfaceValues.size(), pixels.size());
  // Samples every 97th pixel. The sizes were asserted equal first, so the index is valid in both
  // arrays.
  for (std::size_t j = 0; j < pixels.size(); j += 97) {
    const engine::Color& c = pixels[j];
    // The subtraction is done in double and rounded to float once; the exact comparison depends on
    // this order of arithmetic.
    EXPECT_EQ(ground.surfaceValues[j], static_cast<float>(1.0 - double{c.grayscale()}));
  }
  // The grey of white has to come out as exactly 1 in float. A sum of weights a hair below it
  // would leave a small drag on every stretch of road.
  EXPECT_EQ(1.0f - engine::Color::white().grayscale(), 0.0f) << "white ground must not slow a car at all";
  EXPECT_EQ(1.0f - engine::Color::black().grayscale(), 1.0f);
  // The start stands on the road, and the screen's top left corner is off it.
  EXPECT_EQ(ground.Surface(runner.startPoints.at(1)->position()), 0.0f);
  EXPECT_GT(ground.Surface(ground.ScreenToWorld(engine::Vector2(0.01f, 0.01f))), 0.5f);
}

// What a single player races against, by start mode.
struct SetUpCase {
  const char* name;
  enum class Mode { None, Builtin, LocalBest, BuiltinAndLocalBest } mode;
  bool opponentAllowed;
  // Without a value nothing is stored for the course before it loads.
  std::optional<float> storedTime;
  // A negative count stands for an entry whose line is not Base64 at all.
  int storedPoints;
  int racers;
  // This and the time are compared only when a second racer is expected; the rows with one racer
  // just fill them in.
  int opponentPoints;
  float opponentTime;
  // Null means that no caption shows and the intro popup does; with a caption it is the other way
  // round.
  const char* caption;
};

class RaceSetUpTest : public GameScreenRunnerTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(RaceSetUpTest, GivesTheOpponentAndCaptionOfItsStartMode) {
  const SetUpCase& c = GetParam();
  // Installed for every mode, so the rows without the built-in mode also show that a line merely
  // being there does not bring an opponent.
  LevelPaths::paths = kBuiltinLines;
  GameState::opponentAllowed = c.opponentAllowed;
  if (c.mode == SetUpCase::Mode::Builtin || c.mode == SetUpCase::Mode::BuiltinAndLocalBest) {
    GameState::SetRaceBuiltinLine();
  }
  // Not an else branch: the combined mode sets both, built-in first, and expects traces of each.
  if (c.mode == SetUpCase::Mode::LocalBest || c.mode == SetUpCase::Mode::BuiltinAndLocalBest) {
    GameState::SetRaceLocalBest();
  }
  if (c.storedTime) StoreBest(*c.storedTime, c.storedPoints < 0 ? "not*base64" : LineOf(c.storedPoints));

  // The set-up runs during the load, so modes, lines and stored entries all have to be in place by
  // now.
  GameScreenRunner& runner = LoadCourse();
  ASSERT_EQ(static_cast<int>(runner.GetPlayers().size()), c.racers);
  EXPECT_TRUE(runner.GetPlayer(0).GetPath().visible);
  if (c.racers == 2) {
    PlayerResources& opponent = runner.GetPlayer(1);
    // An opponent's line stays hidden while the player's own is visible, so the player is not
    // simply shown what to draw.
    EXPECT_FALSE(opponent.GetPath().visible);
    EXPECT_EQ(opponent.GetPath().GetCount(), c.opponentPoints);
    EXPECT_EQ(opponent.timeOverride, c.opponentTime);
  }
  if (c.caption == nullptr) {
    EXPECT_FALSE(CaptionShown());
    EXPECT_TRUE(IntroShown());
  } else {
    EXPECT_TRUE(CaptionShown());
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_FALSE(IntroShown());
    auto* flag = gui().opponentNotifier->FindElement(FinishState::kFlagElementName);
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->IsVisible());
  }
  // The message must appear exactly when a local best was asked for and no opponent came of it,
  // and in no other row.
  EXPECT_EQ(log().Contains(GameScreenRunner::kNoLocalBestLog),
            c.mode == SetUpCase::Mode::LocalBest && c.racers == 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0);
}

using Mode = SetUpCase::Mode;
// The undecodable and the one-point rows both store a time of 41.5 and still expect a single
// racer: a time without a usable line earns no opponent. An override of -1 goes with the built-in
// line, which brings no recorded time.
INSTANTIATE_TEST_SUITE_P(
    StartModes, RaceSetUpTest,
    ::testing::Values(
        SetUpCase{"Alone", Mode::None, true, std::nullopt, 0, 1, 0, -1.0f, nullptr},
        SetUpCase{"BuiltinLine", Mode::Builtin, true, std::nullopt, 0, 2, 3, -1.0f,
                  GameScreenRunner::kBuiltinLineCaption},
        SetUpCase{"BuiltinLineNotAllowed", Mode::Builtin, false, std::nullopt, 0, 1, 0, -1.0f, nullptr},
        SetUpCase{"LocalBest", Mode::LocalBest, true, 41.5f, 4, 2, 4, 41.5f, GameScreenRunner::kLocalBestCaption},
        SetUpCase{"LocalBestWithoutEntry", Mode::LocalBest, true, std::nullopt, 0, 1, 0, -1.0f, nullptr},
        SetUpCase{"LocalBestUndecodable", Mode::LocalBest, true, 41.5f, -1, 1, 0, -1.0f, nullptr},
        SetUpCase{"LocalBestOfOnePoint", Mode::LocalBest, true, 41.5f, 1, 1, 0, -1.0f, nullptr},
        // The local-best test runs after the built-in one: its line and time win, the first caption stays.
        SetUpCase{"BuiltinThenLocalBest", Mode::BuiltinAndLocalBest, true, 41.5f, 4, 2, 4, 41.5f,
                  GameScreenRunner::kBuiltinLineCaption}),
    [](const ::testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

// The test course stands in for the table's first level while the object lives.
class CourseAsFirstLevel {
 public:
  // The course's own row is looked up before the keys are swapped. Afterwards the same key leads
  // to row 0, so selecting it again makes the first level current.
  CourseAsFirstLevel() : course_(&CourseLevel()) {
    std::swap(GameState::levels[0].key, course_->key);
    GameState::SelectLevelByKey(kCourse);
  }
  // Swapping the same two keys again restores the table; the second selection then moves the
  // current level back to the course's own row.
  ~CourseAsFirstLevel() {
    std::swap(GameState::levels[0].key, course_->key);
    GameState::SelectLevelByKey(kCourse);
  }
  // A copy would swap the keys once more when destroyed and leave the table mixed up.
  CourseAsFirstLevel(const CourseAsFirstLevel&) = delete;
  CourseAsFirstLevel& operator=(const CourseAsFirstLevel&) = delete;

 private:
  // Static, because it runs in the initializer list to provide course_ before the constructor's
  // body.
  static LevelData& CourseLevel() {
    GameState::SelectLevelByKey(kCourse);
    return GameState::GetCurrentLevel();
  }
  LevelData* course_;
};

// On the first level the tutorial is shown unless a best line is raced; while it is shown, the opponent
// caption and the intro popup both stay away.
struct TutorialCase {
  const char* name;
  bool localBest;
  bool tutorialShown;
  const char* caption;
};

class TutorialSetUpTest : public GameScreenRunnerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialSetUpTest, ShowsTheCaptionOnlyWithoutTheTutorial) {
  const TutorialCase& c = GetParam();
  // Has to exist before the course is loaded and last until the checks are done; the table is
  // restored when the test returns.
  const CourseAsFirstLevel firstLevel;
  LevelPaths::paths = kBuiltinLines;
  if (c.localBest) {
    GameState::SetRaceLocalBest();
    StoreBest(41.5f, LineOf(4));
  } else {
    GameState::SetRaceBuiltinLine();
  }
  GameScreenRunner& runner = LoadCourse();
  // Compares addresses to make sure that the course really is row 0, without which the tutorial
  // expectations would mean nothing.
  ASSERT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(0));
  EXPECT_EQ(runner.tutorial->IsVisible(), c.tutorialShown);
  // The opponent is there in both cases, so the tutorial keeps back only the caption and not the
  // race against the line.
  EXPECT_EQ(runner.GetPlayers().size(), 2u);
  EXPECT_FALSE(IntroShown());
  EXPECT_EQ(CaptionShown(), c.caption != nullptr);
  if (c.caption != nullptr) {
    EXPECT_EQ(Caption(), c.caption);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FirstLevel, TutorialSetUpTest,
    ::testing::Values(TutorialCase{"BuiltinLine", false, true, nullptr},
                      TutorialCase{"LocalBest", true, false, GameScreenRunner::kLocalBestCaption}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return std::string(info.param.name); });

TEST_F(GameScreenRunnerTest, ALevelWithoutABuiltinLineLogsItAndIsRacedAlone) {
  // The fixture's constructor emptied the built-in table, so this mode finds nothing for the
  // course.
  GameState::SetRaceBuiltinLine();
  GameScreenRunner& runner = LoadCourse();
  EXPECT_EQ(runner.GetPlayers().size(), 1u);
  EXPECT_FALSE(CaptionShown());
  EXPECT_TRUE(IntroShown());
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, kCourse), 1) << "the error names the level";
}

TEST_F(GameScreenRunnerTest, SeveralPlayersGetNoOpponentWhateverTheStartMode) {
  LevelPaths::paths = kBuiltinLines;
  GameState::SetPlayerCount(2);
  GameState::SetRaceBuiltinLine();
  GameScreenRunner& runner = LoadCourse();
  ASSERT_EQ(runner.GetPlayers().size(), 2u);
  // A visible line marks racer 1 as a second player; an opponent's would be hidden, as the start
  // mode tests expect.
  EXPECT_TRUE(runner.GetPlayer(1).GetPath().visible);
  EXPECT_EQ(runner.GetPlayer(0).GetStart(), runner.GetPlayer(1).GetStart());
  EXPECT_FALSE(CaptionShown());
  EXPECT_TRUE(gui().playerPopups.at(1)->IsVisible()) << "the intro popup of the first of several players";
}

class OnlineSetUpTest : public GameScreenRunnerTest {
 protected:
  // Loads the course in the online-best mode against the service and runs
  // frames until the set-up has run (or the limit).
  GameScreenRunner& RaceOnline(const ScoreServiceStub& service) {
    // The address has to be set before the load, which already starts the waiting checked below.
    engine::Settings::Set("server", service.Url());
    GameState::SetRaceOnlineBest();
    GameScreenRunner& runner = LoadCourse();
    EXPECT_TRUE(runner.waitingForOnline);
    EXPECT_TRUE(gui().waitingIndicator->IsVisible());
    // Real time passes between the frames, for the service's answer to come.
    for (int frame = 0; frame < 1000 && runner.waitingForOnline; ++frame) {
      // At 5 milliseconds or more a frame, 1000 frames give the service at least 5 seconds, far
      // more than its delay of 0.3.
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Tells an answer from a loop that merely ran out of frames.
    EXPECT_FALSE(runner.waitingForOnline);
    return runner;
  }
};

TEST_F(OnlineSetUpTest, RacesTheDownloadedLineWithItsCaptionAndFlag) {
  // An own entry is needed even to race online. Its 3 points and 44 seconds differ from the
  // reply's 5 points and 39.5, so the checks show which line was taken.
  StoreBest(44.0f, LineOf(3));
  // The reply's fields are parted by bars: the name, the flag's key, the message, the time and the
  // line.
  ScoreServiceStub service({{"Kim|Gold|Fast lines only|39.5|" + LineOf(5), 200, kReplyDelay}});
  GameScreenRunner& runner = RaceOnline(service);
  ASSERT_EQ(runner.GetPlayers().size(), 2u);
  EXPECT_EQ(runner.GetPlayer(1).GetPath().GetCount(), 5);
  EXPECT_EQ(runner.GetPlayer(1).timeOverride, 39.5f);
  EXPECT_EQ(Caption(), "Racing Kim: \"Fast lines only\"");
  auto* flag = gui().opponentNotifier->FindElement(FinishState::kFlagElementName);
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->IsVisible());
  // The key is looked up in lower case: the pool's first material shows its picture, not the fallback.
  auto* rendered = dynamic_cast<VGUIRenderedElement*>(flag);
  ASSERT_NE(rendered, nullptr);
  ASSERT_TRUE(rendered->renderer);
  EXPECT_EQ(rendered->renderer->sharedMaterial(), gui().flagMaterials->materials.at(0).get());
  EXPECT_TRUE(GameState::IsRaceOnlineBest());
  // The set-up has cleared the client's flags by now, so the answer just used does not pass for
  // that of a later request.
  EXPECT_FALSE(runner.finishState->networkHiscores->IsDone());
}

// A failed request, a line that is no Base64 and a line of one point all
// fall back to the own best line.
class OnlineFallBackTest : public OnlineSetUpTest, public ::testing::WithParamInterface<scores_test::StubReply> {};

TEST_P(OnlineFallBackTest, RacesTheOwnBestLineWithTheFallbackCaption) {
  StoreBest(44.0f, LineOf(3));
  ScoreServiceStub service({GetParam()});
  GameScreenRunner& runner = RaceOnline(service);
  ASSERT_EQ(runner.GetPlayers().size(), 2u);
  // Three points and 44 seconds belong to the stored entry; in the one-point row the reply's line
  // would have given 1.
  EXPECT_EQ(runner.GetPlayer(1).GetPath().GetCount(), 3);
  EXPECT_EQ(runner.GetPlayer(1).timeOverride, 44.0f);
  EXPECT_EQ(Caption(), GameScreenRunner::kFallbackCaption);
  // The fallback changes the start mode itself and not only this race's opponent.
  EXPECT_TRUE(GameState::IsRaceLocalBest());
  EXPECT_FALSE(GameState::IsRaceOnlineBest());
}

// The first reply fails by its status. The other two arrive with status 200 and a full set of
// fields and fail only on the line: one cannot be decoded, the other decodes to a single point.
INSTANTIATE_TEST_SUITE_P(Failures, OnlineFallBackTest,
                         ::testing::Values(scores_test::StubReply{"server fault", 500, kReplyDelay},
                                           scores_test::StubReply{"Kim|XX|Fast|39.5|not*base64", 200, kReplyDelay},
                                           scores_test::StubReply{"Kim|XX|Fast|39.5|" + LineOf(1), 200, kReplyDelay}));

// The set-up reads the client's error flag before the flags are cleared: a request that ended in an error
// falls back even while the reply fields still hold a usable line from an earlier reply.
TEST_F(OnlineSetUpTest, ReadsTheErrorBeforeTheClientIsReset) {
  StoreBest(44.0f, LineOf(3));
  // The service's own answer comes too late to matter.
  ScoreServiceStub service({{"late", 200, std::chrono::seconds(10)}});
  engine::Settings::Set("server", service.Url());
  GameState::SetRaceOnlineBest();
  GameScreenRunner& runner = LoadCourse();
  ASSERT_TRUE(runner.waitingForOnline);
  NetworkHiscores& client = *runner.finishState->networkHiscores;
  // The first reply fills the fields with a good line of five points, and the second sets the
  // error without clearing them. No frame runs in between, so the set-up meets both at once.
  client.ParseOpponentReply("Kim|Gold|Fast|39.5|" + LineOf(5));
  client.ParseOpponentReply("rejected");
  ASSERT_TRUE(client.IsDone());
  ASSERT_TRUE(client.HasError());
  ASSERT_EQ(client.GetOpponentLineData(), LineOf(5));
  // One frame is enough for the runner to notice that the client is done.
  RunFrames(1);
  ASSERT_FALSE(runner.waitingForOnline);
  ASSERT_EQ(runner.GetPlayers().size(), 2u);
  // Five points here would mean that the leftover line was raced because the error had been
  // cleared too early.
  EXPECT_EQ(runner.GetPlayer(1).GetPath().GetCount(), 3);
  EXPECT_EQ(Caption(), GameScreenRunner::kFallbackCaption);
  EXPECT_FALSE(client.IsDone());
}

TEST_F(OnlineSetUpTest, WithoutAStoredEntryTheRaceIsNotSetUp) {
  GameState::SetRaceOnlineBest();
  GameScreenRunner& runner = LoadCourse();
  // Several frames run to show that the set-up is not made up for later: there are still no
  // racers, and neither drawing nor finish has been entered.
  RunFrames(5);
  EXPECT_TRUE(log().Contains(GameScreenRunner::kNoEntryForOnlineError));
  EXPECT_FALSE(runner.waitingForOnline);
  EXPECT_TRUE(runner.GetPlayers().empty());
  EXPECT_FALSE(runner.IsInDrawState());
  EXPECT_FALSE(runner.IsInFinishState());
}

}  // namespace
