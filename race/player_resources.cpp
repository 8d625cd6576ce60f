/*
 * Drives one car along its line and keeps its race times. ResetRace puts the car at its start and
 * the progress back to the first point, StartRace opens the throttle and starts the clock, and
 * FollowPath then does the work of each step until it calls Finish. currentPoint is the shared
 * state: FollowPath moves it on, and GetTarget reads it to aim the car.
 */
#include "race/player_resources.hpp"

#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/race_state.hpp"

using engine::Mathf;
using engine::RoundToFloat;
using engine::Time;
using engine::Vector3;

namespace {

engine::Collider& ColliderOf(Car& car) {
  engine::Collider* collider = car.GetComponent<engine::Collider>();
  if (collider == nullptr) throw engine::NullReferenceError("a racer's car has no collider");
  return *collider;
}

}  // namespace

PlayerResources::PlayerResources(int index, GameScreenRunner* runner, std::shared_ptr<GroundMap> ground,
                                 Car* carPrefab, engine::Transform* start, bool visible,
                                 ObjectQueue* queuePrefab, engine::Color color, engine::Transform* parent)
    : carPrefab(carPrefab),
      parent(parent),
      start(start),
      runner(runner),
      groundMap(std::move(ground)),
      index(index) {
  SpawnCar(carPrefab);
  path = std::make_unique<Path>(runner, groundMap, visible, queuePrefab, color);
}

void PlayerResources::SpawnCar(Car* prefab) {
  if (prefab == nullptr) throw engine::ArgumentError("a racer's car is spawned from a car prefab");
  // The old car goes before the clone is made, so when the spawn fails the racer is left with no
  // usable car.
  if (Car* old = car.get()) engine::Object::Destroy(&old->gameObject());
  car = engine::Object::Instantiate(prefab, Vector3::zero(), engine::Quaternion::identity());
  Car* spawned = car.get();
  if (spawned == nullptr) throw engine::ArgumentError("the car prefab could not be spawned");
  spawned->transform().SetParent(parent.get(), true);
  spawned->SetGroundMap(groundMap);
  spawned->SelectBody(index);
  HideCar();
}

void PlayerResources::IgnoreCollisions(const std::vector<std::unique_ptr<PlayerResources>>& racers) {
  for (const auto& other : racers) {
    if (other.get() == this) continue;
    car->IgnoreCollision(ColliderOf(*other->car));
  }
}

// currentPoint must be zero before GetTarget, which indexes the line with it. A finishTime of -1
// marks the race as unfinished for GetRaceTime.
void PlayerResources::ResetRace() {
  currentPoint = 0;
  finishTime = -1.0f;
  highestLap = 0;
  car->SetThrottle(0.0f);
  car->PlaceAt(*start);
  car->Unfreeze();
  car->SetTarget(GetTarget());
  path->BeginReplay();
  if (GameState::debugPaths) path->LogPoints(index);
}

void PlayerResources::StartRace() {
  car->PlaceAt(*start);
  car->SetThrottle(1.0f);
  startTime = Time::time();
  racing = true;
}

void PlayerResources::FollowPath() {
  if (!racing) return;
  const int n = path->GetCount();
  // Every step reads the point after the current one; a shorter line ends
  // the race at once rather than read past its end.
  if (n < 2) {
    Finish();
    return;
  }
  PathPoint* p = &path->GetPoint(currentPoint);
  Vector3 position = p->worldPosition;

  // Speed is a percentage: 50 gives 0.5, while 10 gives 0.1 and is raised to 0.2, so that a very
  // slow point cannot bring the car to a halt.
  float factor = RoundToFloat(p->speed / 100.0);
  if (factor < minSpeedFactor) factor = minSpeedFactor;
  car->FilterThrottle(factor);

  // The race ends at the last point but one: with 10 points, at index 8. The point after the
  // current one therefore exists for as long as the car is being driven.
  if (currentPoint >= n - 2) {
    Finish();
    return;
  }
  // One step may pass several points when the car is fast or the points lie close together. The
  // break stops the index at n - 2, and the next step then finishes the race.
  while (HasReached(position)) {
    if (currentPoint > 2 && p->drawn) path->AdvanceMarkers();
    ++currentPoint;
    p = &path->GetPoint(currentPoint);
    position = p->worldPosition;
    if (currentPoint >= n - 2) break;
  }
  car->SetTarget(GetTarget());
  // Comparing with the highest lap so far reports a lap once, however many of its points follow.
  if (p->lap > highestLap) {
    highestLap = p->lap;
    runner->OnLapCompleted(p->lap);
  }
}

// Distance along the car's own forward axis weighs more than plain distance, so a point beside the
// car counts sooner than one in front. For an unscaled car, a point 1.5 to the side gives 0.4 *
// 1.5 = 0.6 and is reached; one 1.0 straight ahead gives 0.6 + 0.4 = 1.0 and is not.
bool PlayerResources::HasReached(Vector3 point) const {
  const double ahead = Mathf::Abs(car->transform().InverseTransformPoint(point).z);
  const double distance = Vector3::Distance(point, car->GetPosition());
  return 0.6 * ahead + 0.4 * distance < reachDistance;
}

Vector3 PlayerResources::GetTarget() {
  const int n = path->GetCount();
  if (n < 2) return start->position();
  const int k = Mathf::FloorToInt(RoundToFloat(double{lookAheadFactor} * car->GetSpeed()));
  const Vector3 c = path->GetPoint(currentPoint).worldPosition;
  // The look-ahead grows with speed: 3.7 looks 3 points on. Where that would pass the end of the
  // line, the current point itself becomes the target. Otherwise the target lies three quarters of
  // the way to the farther point: from x 10 towards x 14 it is 13.
  const Vector3 a = currentPoint < n - k ? path->GetPoint(currentPoint + k).worldPosition : c;
  return {RoundToFloat(c.x + (double{a.x} - c.x) * targetLerp),
          RoundToFloat(c.y + (double{a.y} - c.y) * targetLerp),
          RoundToFloat(c.z + (double{a.z} - c.z) * targetLerp)};
}

// The race state is told last, when the finish time is set and racing is already false.
void PlayerResources::Finish() {
  path->ClearMarkers();
  car->TargetAheadOfStart();
  finishTime = Time::time();
  car->SetThrottle(0.8f);
  car->Invoke(kFinishedCarCall, finishedCarDelay);
  racing = false;
  runner->raceState->OnPlayerFinished(this);
}

// Until the finish this is the running clock, even if SetTime has been called; afterwards a set
// time replaces the measured one. Both -1 tests are exact because the marker is assigned, not
// computed.
float PlayerResources::GetRaceTime() const {
  if (finishTime == -1.0f) return RoundToFloat(double{Time::time()} - startTime);
  if (timeOverride == -1.0f) return RoundToFloat(double{finishTime} - startTime);
  return timeOverride;
}

int PlayerResources::GetLapsDrawn() const { return lapsDrawn.value_or(GameState::GetLaps()); }

bool PlayerResources::HasCompleteLine() const { return GetLapsDrawn() >= GameState::GetLaps(); }

void PlayerResources::HideCar() { car->Hide(); }

// The car stays frozen until ResetRace unfreezes it.
void PlayerResources::ResetCar() {
  car->PlaceAt(*start);
  car->Freeze();
  engine::Collider* control = runner->gui->drawControlA->GetComponent<engine::Collider>();
  if (control == nullptr) throw engine::NullReferenceError("the first drawing control has no collider");
  car->IgnoreCollision(*control);
}
