// The racer in a small level with real physics: its spawned car, the
// throttle it asks for, the look-ahead target, the reach test, the finish at
// the end of a line (also of a line too short to follow), the lap reports,
// the race time, and cars that drive a straight and a curved line to the end.

#include "race/player_resources.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "race/game_screen_gui.hpp"
#include "tests/race/racing_scene.hpp"

namespace {

using engine::Rigidbody;
using engine::Vector3;
using racing_test::LinePoint;
using racing_test::StraightLine;

class PlayerResourcesTest : public racing_test::RacingScene {
 protected:
  // Racer 0 of a single-player level (loaded at the first call), given the line, reset and started.
  PlayerResources& StartedRacer(const std::vector<LinePoint>& line) {
    if (!loaded_) LoadLevel(kSharedStarts, 1);
    loaded_ = true;
    SetLine(0, line);
    PlayerResources& racer = Racer(0);
    racer.ResetRace();
    racer.StartRace();
    return racer;
  }
  static Rigidbody& Body(PlayerResources& racer) { return *racer.GetCar()->GetComponent<Rigidbody>(); }

  // Drives the race with real physics until every racer has finished; the seconds it took.
  float RaceToTheEnd(float limit) {
    Race().Go();
    const float start = engine::Time::time();
    while (Race().running && engine::Time::time() - start < limit) Steps(1);
    return engine::Time::time() - start;
  }

 private:
  bool loaded_ = false;
};

TEST_F(PlayerResourcesTest, EachRacerSpawnsItsOwnHiddenCarUnderTheParent) {
  LoadLevel(kSharedStarts, 3);
  engine::Transform& parent = engine::GameObject::Find("cars")->transform();
  const std::vector<std::string> bodies = {"red", "green", "blue"};
  for (int i = 0; i < 3; ++i) {
    Car& car = *Racer(i).GetCar();
    EXPECT_EQ(car.transform().parent(), &parent) << i;
    EXPECT_FALSE(car.gameObject().active()) << i;
    EXPECT_TRUE(car.frozen) << i;
    EXPECT_EQ(car.groundMap, Runner().groundMap) << i;
    EXPECT_EQ(car.GetBody(), i);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(!car.bodies[b], b != i) << "car " << i << ", body " << bodies[b];
  }
  EXPECT_NE(Racer(0).GetCar(), Racer(1).GetCar());

  // Spawning again replaces the car; no prefab is refused.
  Car* old = Racer(0).GetCar();
  Racer(0).SpawnCar(Runner().carPrefab.get());
  EXPECT_TRUE(old->IsDestroyed());
  EXPECT_NE(Racer(0).GetCar(), old);
  EXPECT_EQ(Racer(0).GetCar()->groundMap, Runner().groundMap);
  EXPECT_THROW(Racer(0).SpawnCar(nullptr), engine::ArgumentError);
}

TEST_F(PlayerResourcesTest, ResetCarFreezesTheCarOnItsStartClearOfTheFirstDrawingControl) {
  LoadLevel(kSharedStarts, 1);
  PlayerResources& racer = Racer(0);
  Car& car = *racer.GetCar();
  car.transform().set_position(Vector3(3.0f, 1.0f, 3.0f));
  racer.ResetCar();
  EXPECT_TRUE(car.gameObject().active());
  EXPECT_TRUE(car.frozen);
  EXPECT_EQ(car.GetPosition(), racer.GetStart()->position());
  engine::Collider& control = *Runner().gui->drawControlA->GetComponent<engine::Collider>();
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*car.GetComponent<engine::Collider>(), control));
}

TEST_F(PlayerResourcesTest, ThePointAheadSetsTheThrottleThroughTheFilter) {
  // The first point lies 1 ahead of the start: not reached, so each step asks for the same point's speed.
  struct Case {
    int speed;
    std::vector<double> throttles;
  };
  const std::vector<Case> cases = {
      {10, {0.68, 0.488, 0.3728}},  // asks for the least, 0.2
      {100, {1.0, 1.0}},
      {55, {0.82, 0.712}},
      {0, {0.68}},
      {255, {1.62}},  // downloaded speeds are not clamped
  };
  for (const Case& c : cases) {
    PlayerResources& racer = StartedRacer(StraightLine(10, 240.0f, c.speed));
    ASSERT_EQ(racer.GetCar()->throttle, 1.0);
    for (double expected : c.throttles) {
      racer.FollowPath();
      EXPECT_NEAR(racer.GetCar()->throttle, expected, 1e-6) << "speed " << c.speed;
    }
    EXPECT_EQ(racer.currentPoint, 0);
  }
}

TEST_F(PlayerResourcesTest, AStepTakesTheThrottleBeforeMovingOnAndAimsAtThePointItMovedTo) {
  // A slow first point on the start, reached at once; the fast rest of the line begins 1 ahead.
  std::vector<LinePoint> line = StraightLine(10);
  line.insert(line.begin(), LinePoint{240.0f, 60.0f, 10, 0});
  PlayerResources& racer = StartedRacer(line);
  racer.FollowPath();
  EXPECT_EQ(racer.currentPoint, 1);
  EXPECT_NEAR(racer.GetCar()->throttle, 0.68, 1e-6) << "the slow point's speed, asked for before moving on";
  EXPECT_EQ(racer.GetCar()->target, racer.GetPath().GetPoint(1).worldPosition);
}

TEST_F(PlayerResourcesTest, TheTargetLooksAheadOnePointPerUnitOfSpeed) {
  // Points 1 apart from z = -9 on; a line of 5 points.
  struct Case {
    float speed;
    int current;
    float targetZ;
  };
  const std::vector<Case> cases = {
      {0.0f, 0, -9.0f},   // at rest: the current point
      {0.99f, 1, -8.0f},  // below 1: still the current point
      {3.7f, 0, -6.75f},  // 3 ahead, three quarters of the way
      {3.7f, 1, -5.75f},  // 1 < 5 - 3: up to the last point
      {3.7f, 2, -7.0f},   // 2 is not below 5 - 3: no look-ahead near the end
      {10.0f, 0, -9.0f},  // more points ahead than the line has
  };
  PlayerResources& racer = StartedRacer(StraightLine(5));
  for (const Case& c : cases) {
    Body(racer).set_velocity(Vector3(0.0f, 0.0f, c.speed));
    racer.currentPoint = c.current;
    const Vector3 target = racer.GetTarget();
    EXPECT_FLOAT_EQ(target.z, c.targetZ) << "speed " << c.speed << ", point " << c.current;
    EXPECT_FLOAT_EQ(target.x, 0.0f);
  }
  // The reset aims the car at rest at the first point.
  racer.ResetRace();
  EXPECT_EQ(racer.GetCar()->target, racer.GetPath().GetPoint(0).worldPosition);
}

TEST_F(PlayerResourcesTest, APointCountsAsReachedSoonerBesideTheCarThanAhead) {
  PlayerResources& racer = StartedRacer(StraightLine(5));
  // The car stands at (0, 0.1, -10) facing +z.
  struct Case {
    Vector3 offset;
    bool reached;
  };
  const std::vector<Case> cases = {
      {{0.0f, 0.0f, 0.5f}, true},                                // 0.3 + 0.2
      {{0.0f, 0.0f, 1.0f}, false},                               // 0.6 + 0.4
      {{0.0f, 0.0f, -0.5f}, true},                               // behind counts as ahead
      {{1.5f, 0.0f, 0.0f}, true},                                // 0.6
      {{-1.5f, 0.0f, 0.0f}, true}, {{1.8f, 0.0f, 0.0f}, false},  // 0.72
  };
  const Vector3 car(0.0f, 0.1f, -10.0f);
  for (const Case& c : cases) {
    EXPECT_EQ(racer.HasReached(car + c.offset), c.reached) << c.offset.ToString();
  }
  // The car's own frame counts: turned to face +x, a point 1.5 along +z is beside it.
  racer.GetCar()->transform().set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  EXPECT_TRUE(racer.HasReached(car + Vector3(0.0f, 0.0f, 1.5f)));
  EXPECT_FALSE(racer.HasReached(car + Vector3(1.5f, 0.0f, 0.0f)));
}

TEST_F(PlayerResourcesTest, ARacerFinishesWhenItHeadsForOneOfTheLastTwoPoints) {
  // Every point of a followable line lies on the start, so each step passes all the points it may; the
  // single point of a line too short to follow lies elsewhere, where nothing may aim at it.
  struct Case {
    int points;
    int stepsToFinish;
    int finalPoint;
  };
  const std::vector<Case> cases = {
      {0, 1, 0},  // too short to follow: finished without reading a point
      {1, 1, 0},
      {2, 1, 0},  // heads for point 0 = n - 2 at once
      {5, 2, 3},  // passes 0..2 in the first step, leaves at 3 = n - 2, finishes in the next
  };
  for (const Case& c : cases) {
    const LinePoint point = c.points < 2 ? LinePoint{300.0f, 200.0f, 50, 0} : LinePoint{240.0f, 60.0f, 50, 0};
    PlayerResources& racer = StartedRacer(std::vector<LinePoint>(c.points, point));
    const std::string name = std::to_string(c.points) + " points";
    EXPECT_EQ(racer.GetCar()->target,
              c.points < 2 ? Runner().startPoints[1]->position() : racer.GetPath().GetPoint(0).worldPosition)
        << name;
    for (int step = 1; step < c.stepsToFinish; ++step) {
      racer.FollowPath();
      ASSERT_TRUE(racer.IsRacing()) << name;
    }
    Steps(1);
    racer.FollowPath();
    EXPECT_FALSE(racer.IsRacing()) << name;
    EXPECT_EQ(racer.currentPoint, c.finalPoint) << name;
    EXPECT_EQ(racer.finishTime, engine::Time::time()) << name;
    Car& car = *racer.GetCar();
    EXPECT_EQ(car.throttle, double{0.8f}) << name;
    EXPECT_EQ(car.target, car.startAhead) << name;
    EXPECT_TRUE(car.IsInvoking(PlayerResources::kFinishedCarCall)) << name;
    EXPECT_TRUE(Played(finish.get())) << name;

    // Finished: the step does nothing more, and the car rolls out half a second later.
    racer.FollowPath();
    EXPECT_EQ(racer.finishTime, engine::Time::time()) << name;
    Steps(26);
    EXPECT_EQ(car.throttle, 0.0) << name;
  }
}

TEST_F(PlayerResourcesTest, GetRaceTimeRunsUntilTheFinishThenCountsTheOverride) {
  LoadLevel(kSharedStarts, 1);
  PlayerResources& racer = Racer(0);
  EXPECT_EQ(racer.GetRaceTime(), 0.0f) << "before the first reset";
  racer.SetTime(42.5f);
  EXPECT_EQ(racer.GetRaceTime(), 42.5f) << "before the first reset";

  for (float override : {-1.0f, 42.5f}) {
    racer.SetTime(override);
    SetLine(0, StraightLine(2));
    racer.ResetRace();
    Steps(3);
    racer.StartRace();
    const float start = engine::Time::time();
    Steps(10);
    EXPECT_FLOAT_EQ(racer.GetRaceTime(), engine::Time::time() - start) << "running, override " << override;
    racer.FollowPath();
    const float took = engine::Time::time() - start;
    Steps(10);
    EXPECT_FLOAT_EQ(racer.GetRaceTime(), override == -1.0f ? took : 42.5f)
        << "finished, override " << override;
  }
}

TEST_F(PlayerResourcesTest, EachLapIsReportedOnceWhenItsFirstPointBecomesTheTarget) {
  LoadLevel(kSharedStarts, 1);
  std::vector<LinePoint> line = StraightLine(12);
  const std::vector<int> laps = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
  for (std::size_t i = 0; i < line.size(); ++i) line[i].lap = laps[i];
  SetLine(0, line);
  const auto lapClip = Clip("lap");
  Runner().drawState->lapClip = lapClip.get();
  EnterRace();
  Race().Go();

  // (lap shown, point headed for, whether that point became the target in the same step) at each change
  std::vector<std::tuple<int, int, bool>> reports;
  int shown = Runner().GetLap();
  for (int step = 0; step < 1500 && Race().running; ++step) {
    const int before = Racer(0).currentPoint;
    Steps(1);
    if (Runner().GetLap() != shown) {
      shown = Runner().GetLap();
      reports.emplace_back(shown, Racer(0).currentPoint, Racer(0).currentPoint != before);
    }
  }
  ASSERT_FALSE(Race().running) << "the car did not finish";
  EXPECT_EQ(reports, (std::vector<std::tuple<int, int, bool>>{{1, 2, true}, {2, 5, true}}));
  int lapSounds = 0;
  for (const auto& source : AudioSourcePool::sources) lapSounds += source->clip() == lapClip.get() ? 1 : 0;
  EXPECT_EQ(lapSounds, 2);
}

TEST_F(PlayerResourcesTest, TheReplayMarkersMoveOnWithTheCarAndGoAtTheFinish) {
  LoadLevel(kSharedStarts, 1);
  SetLine(0, StraightLine(30));
  EnterRace();
  PlayerResources& racer = Racer(0);
  Path& line = racer.GetPath();
  const auto shown = [&line] {
    int count = 0;
    for (const auto& marker : line.markers->markers) count += marker->active() ? 1 : 0;
    return count;
  };
  // A single player's ring of 20 is laid along the start of the line.
  const int laid = line.replayIndex;
  ASSERT_GE(laid, 20);
  EXPECT_EQ(shown(), 20);

  // Each drawn point passed after the third moves the ring one point on.
  Race().Go();
  for (int step = 0; step < 1000 && racer.currentPoint < 10; ++step) Steps(1);
  ASSERT_EQ(racer.currentPoint, 10);
  EXPECT_EQ(line.replayIndex, laid + 7);
  EXPECT_EQ(line.markers->GetCurrent()->transform().position(),
            line.GetPoint(laid + 6).worldPosition + Path::lineLift);
  EXPECT_EQ(shown(), 20);

  for (int step = 0; step < 1500 && racer.IsRacing(); ++step) Steps(1);
  ASSERT_FALSE(racer.IsRacing());
  EXPECT_EQ(shown(), 0);
  for (int i = 0; i < line.GetCount(); ++i) EXPECT_FALSE(line.GetPoint(i).drawn) << i;
}

TEST_F(PlayerResourcesTest, ACarDrivesAStraightAndACurvedLineToTheEnd) {
  // A quarter circle of radius 5 to the right from the start (0, -10), then straight on along +x.
  std::vector<LinePoint> curve;
  for (int i = 1; i <= 16; ++i) {
    const double angle = i * std::numbers::pi / 32.0;
    curve.push_back({static_cast<float>((5.0 - 5.0 * std::cos(angle) + 24.0) * 10.0),
                     static_cast<float>((-10.0 + 5.0 * std::sin(angle) + 16.0) * 10.0), 60, 0});
  }
  for (int i = 1; i <= 10; ++i) curve.push_back({static_cast<float>(290 + 5 * i), 110.0f, 100, 0});

  struct Case {
    const char* name;
    std::vector<LinePoint> line;
  };
  const std::vector<Case> cases = {{"straight", StraightLine(20)}, {"curve", curve}};
  for (const Case& c : cases) {
    LoadLevel(kSharedStarts, 1);
    SetLine(0, c.line);
    EnterRace();
    const float took = RaceToTheEnd(30.0f);
    PlayerResources& racer = Racer(0);
    ASSERT_FALSE(racer.IsRacing()) << c.name << " not finished after " << took << " s";
    const int n = racer.GetPath().GetCount();
    EXPECT_EQ(racer.currentPoint, n - 2) << c.name;
    const Vector3 last = racer.GetPath().GetPoint(n - 3).worldPosition;
    EXPECT_LT(Vector3::Distance(racer.GetCar()->GetPosition(), last), 1.0f) << c.name;
    EXPECT_NEAR(racer.GetRaceTime(), took, 0.03f) << c.name;
  }
}

}  // namespace
