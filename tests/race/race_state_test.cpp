// The race phase in a small level with real physics: entry, the start
// panel, go and the music, the race clock, the end of the race in the step
// the last racer finishes and the change to the successor phase a second
// later, collisions between the cars, and the tutorial's demonstration race.

#include "race/race_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/state.hpp"
#include "race/check_point.hpp"
#include "race/game_screen_gui.hpp"
#include "race/lap_tracker.hpp"
#include "race/tutorial.hpp"
#include "tests/race/racing_scene.hpp"
#include "widgets/vgui_popup.hpp"

namespace {

using engine::Time;
using racing_test::LinePoint;
using racing_test::StraightLine;

// Stands in for the results phase: notes when the machine changes to it.
class SuccessorState : public State {
 public:
  void Enter() override {
    State::Enter();
    enteredAt = Time::time();
  }
  float enteredAt = -1.0f;
};

// A line on the start point (pixel 240, 60) that a racer finishes in its second racing step.
const std::vector<LinePoint> kShortLine(5, LinePoint{240.0f, 60.0f, 100, 0});

class RaceStateTest : public racing_test::RacingScene {
 protected:
  // Loads the level, gives the racers their lines, puts a successor after the race and enters it.
  void EnterWithLines(const std::string& level, const std::vector<std::vector<LinePoint>>& lines) {
    LoadLevel(level, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) SetLine(static_cast<int>(i), lines[i]);
    successor = &Runner().Register(std::make_unique<SuccessorState>());
    Race().SetNextState(successor);
    EnterRace();
  }
  // Steps until the race has ended (at most limit steps); false when it did not.
  bool StepToTheEnd(int limit = 1500) {
    for (int i = 0; i < limit && Race().running; ++i) Steps(1);
    return !Race().running;
  }
  static engine::Collider& CarCollider(int racer) {
    return *Racer(racer).GetCar()->GetComponent<engine::Collider>();
  }
  static VGUIPopup& StartPopup() { return *Runner().gui->raceStartPopup; }

  SuccessorState* successor = nullptr;
};

TEST_F(RaceStateTest, EntryPutsEveryCarAtRestOnItsStartAndSwitchesTheGatesOff) {
  LoadLevel(kSeparateStarts, 3);
  for (int i = 0; i < 3; ++i) SetLine(i, StraightLine(10, 200.0f + 40.0f * static_cast<float>(i)));
  CheckPoint& gate = *Runner().lapTracker->checkPoints.at(0);
  ASSERT_TRUE(gate.gameObject().active());
  Runner().lap = 2;
  EnterRace();

  EXPECT_TRUE(Runner().IsInRaceState());
  EXPECT_FALSE(gate.gameObject().active());
  EXPECT_EQ(Runner().GetLap(), 0);
  EXPECT_EQ(Runner().GetLapText(), "1/2");
  for (int i = 0; i < 3; ++i) {
    Car& car = *Racer(i).GetCar();
    EXPECT_TRUE(car.gameObject().active()) << i;
    EXPECT_FALSE(car.frozen) << i;
    EXPECT_EQ(car.GetPosition(), Runner().startPoints[static_cast<std::size_t>(i)]->position()) << i;
    EXPECT_EQ(car.GetSpeed(), 0.0f) << i;
    EXPECT_EQ(car.target, Racer(i).GetPath().GetPoint(0).worldPosition) << i;
    EXPECT_FALSE(Racer(i).IsRacing()) << i;
  }
  // The cars stand until the go action.
  Steps(50);
  EXPECT_EQ(Race().RaceTime(), 0.0f);
  EXPECT_LT(Racer(0).GetCar()->GetSpeed(), 0.01f);
}

TEST_F(RaceStateTest, OnlyASinglePlayerGetsTheStartPanelWithTheReadySound) {
  for (int players : {1, 2, 3}) {
    LoadLevel(kSharedStarts, players);
    engine::AudioSource& music = *Runner().Audio();
    music.set_clip(this->music.get());
    music.Play();
    EnterRace();
    const bool single = players == 1;
    EXPECT_EQ(StartPopup().shown, single) << players << " players";
    EXPECT_EQ(StartPopup().gameObject().active(), single) << players << " players";
    EXPECT_EQ(Played(ready.get()), single) << players << " players";
    EXPECT_EQ(music.isPlaying(), !single) << players << " players: the music stops for the start panel";
    // The start panel takes the race panel's place and brings the drawing controls back.
    const GameScreenGui& gui = *Runner().gui;
    EXPECT_EQ(gui.racePanel->active(), !single) << players << " players";
    EXPECT_EQ(gui.drawControlA->IsVisible(), single) << players << " players";
    EXPECT_FALSE(gui.drawOverlay->active()) << players << " players";
  }
}

TEST_F(RaceStateTest, GoStartsEveryRacerAndTheLoopedRaceMusic) {
  EnterWithLines(kSharedStarts, {StraightLine(10), StraightLine(10, 250.0f)});
  Race().Go();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Racer(i).IsRacing()) << i;
    EXPECT_EQ(Racer(i).startTime, Time::time()) << i;
  }
  EXPECT_EQ(Race().startTime, Time::time());
  engine::AudioSource& music = *Runner().Audio();
  EXPECT_EQ(music.clip(), this->music.get());
  EXPECT_TRUE(music.loop());
  EXPECT_EQ(music.pitch(), 1.0f);
  EXPECT_EQ(music.volume(), 0.4f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(Played(go.get()));
  Steps(30);
  EXPECT_GT(Racer(0).GetCar()->GetSpeed(), 0.5f);
}

TEST_F(RaceStateTest, TheRaceEndsInTheStepOfTheLastFinishAndTheSuccessorFollowsASecondLater) {
  EnterWithLines(kSharedStarts, {kShortLine});
  Steps(5);
  EXPECT_EQ(Race().RaceTime(), 0.0f) << "before go";
  Race().Go();
  const float start = Time::time();

  Steps(1);
  ASSERT_TRUE(Race().running);
  EXPECT_FLOAT_EQ(Race().RaceTime(), Time::time() - start);
  EXPECT_FALSE(Played(end.get()));

  Steps(1);
  ASSERT_FALSE(Racer(0).IsRacing()) << "the racer finishes in its second step";
  EXPECT_FALSE(Race().running);
  EXPECT_EQ(Race().endTime, Racer(0).finishTime) << "the end is found in the step of the finish";
  EXPECT_TRUE(Played(end.get()));
  EXPECT_TRUE(Runner().IsInvoking(RaceState::kTransitionCall));
  const float final = Race().RaceTime();
  EXPECT_FLOAT_EQ(final, Race().endTime - start);

  // The clock stays; the racers are no longer stepped; the successor comes after resultsDelay.
  while (successor->enteredAt < 0.0f && Time::time() < Race().endTime + 2.0f) {
    Steps(1);
    EXPECT_EQ(Race().RaceTime(), final);
  }
  EXPECT_FALSE(Runner().IsInRaceState());
  EXPECT_EQ(Runner().current, successor);
  EXPECT_GE(successor->enteredAt - Race().endTime, RaceState::resultsDelay - 1e-4f);
  EXPECT_LT(successor->enteredAt - Race().endTime, RaceState::resultsDelay + 0.02f);
}

TEST_F(RaceStateTest, TheRaceGoesOnUntilTheLastRacerHasFinished) {
  // A single player against an opponent line with a stored time, each in turn on the line done at once.
  for (int early : {1, 0}) {
    LoadLevel(kSharedStarts, 1);
    GameScreenRunner& runner = Runner();
    runner.players.push_back(std::make_unique<PlayerResources>(
        1, &runner, runner.groundMap, runner.carPrefab.get(), runner.startPoints[1].get(), false,
        runner.markerPrefab.get(), runner.playerColours[1], runner.carParent.get()));
    const int late = 1 - early;
    SetLine(early, StraightLine(2));
    SetLine(late, StraightLine(12));
    Racer(1).SetTime(42.5f);
    successor = &runner.Register(std::make_unique<SuccessorState>());
    Race().SetNextState(successor);
    EnterRace();
    Race().Go();

    Steps(1);
    ASSERT_FALSE(Racer(early).IsRacing()) << "racer " << early << ": two points are done at once";
    EXPECT_TRUE(Race().running) << "racer " << early << " first";
    EXPECT_FALSE(runner.IsInvoking(RaceState::kTransitionCall)) << "racer " << early << " first";
    ASSERT_TRUE(StepToTheEnd());
    EXPECT_EQ(Race().endTime, Racer(late).finishTime) << "racer " << early << " first";
    EXPECT_GT(Race().endTime - Racer(early).finishTime, 1.0f) << "racer " << early << " first";
    EXPECT_EQ(Racer(1).GetRaceTime(), 42.5f) << "racer " << early << " first";
    EXPECT_TRUE(runner.IsInvoking(RaceState::kTransitionCall)) << "racer " << early << " first";
  }
}

TEST_F(RaceStateTest, CarsCollideOnlyOnLevelsWithSeparateStarts) {
  struct Case {
    const char* level;
    int players;
    bool passThrough;
  };
  const std::vector<Case> cases = {{kSharedStarts, 2, true},
                                   {kSharedStarts, 3, true},
                                   {kSeparateStarts, 2, false},
                                   {kSeparateStarts, 3, false}};
  for (const Case& c : cases) {
    LoadLevel(c.level, c.players);
    for (int i = 0; i < c.players; ++i) SetLine(i, StraightLine(20, 220.0f + 20.0f * static_cast<float>(i)));
    EnterRace();
    for (int i = 0; i < c.players; ++i) {
      for (int j = i + 1; j < c.players; ++j) {
        EXPECT_EQ(engine::Physics::GetIgnoreCollision(CarCollider(i), CarCollider(j)), c.passThrough)
            << c.level << ", cars " << i << " and " << j;
      }
    }
  }
  // On a shared start the cars stand inside one another and drive off together, untouched.
  LoadLevel(kSharedStarts, 2);
  SetLine(0, StraightLine(20));
  SetLine(1, StraightLine(20));
  EnterRace();
  Race().Go();
  Steps(60);
  EXPECT_LT(engine::Vector3::Distance(Racer(0).GetCar()->GetPosition(), Racer(1).GetCar()->GetPosition()),
            0.01f);
  EXPECT_GT(Racer(0).GetCar()->GetPosition().z, -9.0f);
}

// The tutorial's demonstration is raced before the player's own race in the same scene: its time is no
// part of the player's race, whose clock reads zero until go.
TEST_F(RaceStateTest, ASecondEntryReadsZeroUntilGo) {
  EnterWithLines(kSharedStarts, {kShortLine});
  Race().Go();
  ASSERT_TRUE(StepToTheEnd());
  ASSERT_GT(Race().RaceTime(), 0.0f);
  Steps(60);
  ASSERT_EQ(Runner().current, successor);

  Runner().GoToRace();
  EXPECT_FALSE(Race().running);
  EXPECT_TRUE(Race().started);
  Steps(10);
  EXPECT_EQ(Race().RaceTime(), 0.0f);
  EXPECT_EQ(Racer(0).finishTime, -1.0f);
  Race().Go();
  Steps(1);
  EXPECT_NEAR(Race().RaceTime(), 0.02f, 1e-6f);
  ASSERT_TRUE(StepToTheEnd());
  EXPECT_TRUE(Runner().IsInvoking(RaceState::kTransitionCall));
}

TEST_F(RaceStateTest, TheTutorialsRaceEndsInItsClosingSequenceAndOnlyThePlayersRaceInTheResults) {
  LoadLevel(kSharedStarts, 1);
  Tutorial& tutorial = *Runner().tutorial;
  tutorial.Show();
  ASSERT_TRUE(tutorial.IsPlaying());
  SetLine(0, kShortLine);
  successor = &Runner().Register(std::make_unique<SuccessorState>());
  Race().SetNextState(successor);
  EnterRace();
  Race().Go();
  ASSERT_TRUE(StepToTheEnd());
  EXPECT_TRUE(Played(end.get()));
  EXPECT_FALSE(Runner().IsInvoking(RaceState::kTransitionCall));
  EXPECT_FALSE(tutorial.IsPlaying()) << "the closing sequence has begun";
  Steps(175);
  EXPECT_TRUE(Runner().IsInDrawState()) << "the tutorial takes the scene back to drawing";
  EXPECT_LT(successor->enteredAt, 0.0f) << "no results after the demonstration";

  // The player's own race, in the same scene, ends in the results.
  SetLine(0, kShortLine);
  EnterRace();
  Race().Go();
  ASSERT_TRUE(StepToTheEnd());
  EXPECT_TRUE(Runner().IsInvoking(RaceState::kTransitionCall));
  Steps(60);
  EXPECT_EQ(Runner().current, successor);
}

}  // namespace
