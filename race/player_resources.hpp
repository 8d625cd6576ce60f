#pragma once
// One racer of the race scene: its car, the racing line the car follows, its
// start point and its race times. On every racing step it sets the car's
// throttle from the speed of the line point the car heads for, moves on over
// every point the car has reached and aims the car a little way ahead along
// the line; the end of the line finishes it.
//
// The racer owns its line; its car is a clone in the scene (destroyed with
// the scene, or by SpawnCar). The runner is borrowed for the racer's life;
// the ground map is shared with the car and the line.
// A line of fewer than two points cannot be followed: such a racer finishes
// at its first racing step without reading a point.
//
// A line drawn here knows the laps its turn completed. One that ended
// before the run's last lap is raced as drawn, but its racer has not
// finished the race: the results rank it after every complete line and
// judge nothing by its time. A line that was not drawn in a turn (an
// opponent's, the demonstration's) counts as complete.

#include <memory>
#include <optional>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "race/car.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/object_queue.hpp"
#include "race/path.hpp"

class PlayerResources {
 public:
  static constexpr float reachDistance = 0.7f;
  static constexpr float minSpeedFactor = 0.2f;
  static constexpr float lookAheadFactor = 1.0f;
  static constexpr float targetLerp = 0.75f;
  // The delayed call on a finished car, and its delay.
  static constexpr const char* kFinishedCarCall = "ZeroThrottle";
  static constexpr float finishedCarDelay = 0.5f;

  // Spawns the car (hidden) and makes the line. visible is false only for an
  // opponent line, whose markers are never shown.
  PlayerResources(int index, GameScreenRunner* runner, std::shared_ptr<GroundMap> groundMap, Car* carPrefab,
                  engine::Transform* start, bool visible, ObjectQueue* queuePrefab, engine::Color color,
                  engine::Transform* parent);
  PlayerResources(const PlayerResources&) = delete;
  PlayerResources& operator=(const PlayerResources&) = delete;

  // Destroys a car spawned before. No prefab, or one that cannot be cloned,
  // is an ArgumentError.
  void SpawnCar(Car* prefab);
  void IgnoreCollisions(const std::vector<std::unique_ptr<PlayerResources>>& racers);
  void ResetRace();
  void StartRace();
  void FollowPath();
  bool HasReached(engine::Vector3 point) const;
  engine::Vector3 GetTarget();
  void Finish();
  float GetRaceTime() const;
  bool IsRacing() const { return racing; }
  // The laps the drawing turn completed, taken when the turn ends.
  void SetLapsDrawn(int laps) { lapsDrawn = laps; }
  // The run's laps for a line that was not drawn in a turn.
  int GetLapsDrawn() const;
  // The line went round every lap of the run: only then has its racer finished the race.
  bool HasCompleteLine() const;
  void SetTime(float t) { timeOverride = t; }
  Path& GetPath() { return *path; }
  Car* GetCar() const { return car.get(); }
  int GetIndex() const { return index; }
  engine::Transform* GetStart() const { return start.get(); }
  void HideCar();
  void ResetCar();

  engine::Ref<Car> car;
  engine::Ref<Car> carPrefab;
  engine::Ref<engine::Transform> parent;
  std::unique_ptr<Path> path;
  engine::Ref<engine::Transform> start;
  engine::Ref<GameScreenRunner> runner;
  std::shared_ptr<GroundMap> groundMap;
  int currentPoint = 0;
  float startTime = 0.0f;
  float finishTime = 0.0f;
  float timeOverride = -1.0f;
  bool racing = false;
  int highestLap = 0;
  int index = 0;
  // None for a line that was not drawn in a turn.
  std::optional<int> lapsDrawn;
};
