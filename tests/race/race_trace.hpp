#pragma once
// One racer's race as the course designer needs to see it: where its car
// stood after every fixed step while it raced, and what that path did on the
// course: the gates it crossed in lap order, and how much of it ran on the
// road of the surface map. The findings say where, in reference pixels of
// the 480 x 320 screen (origin at the bottom left) and by the index of the
// line point the car was heading for.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "race/game_screen_runner.hpp"
#include "race/player_resources.hpp"

namespace race_test {

struct RaceStep {
  engine::Vector3 position;
  // The line point the racer was heading for.
  int point = 0;
};

// Borrows the racer for its life.
class RaceTrace {
 public:
  explicit RaceTrace(PlayerResources& racer);

  // Call after every frame: while the racer races, the car's place at its
  // start and after each fixed step.
  void AfterFrame();
  const std::vector<RaceStep>& steps() const { return steps_; }

 private:
  PlayerResources& racer_;
  double lastFixedTime_;
  std::vector<RaceStep> steps_;
};

// A gate's box across the road, as a segment on the ground.
struct GateSegment {
  std::string name;
  engine::Vector3 from;
  engine::Vector3 to;
};

// The runner's gates in lap order, each along the longer side of its box
// collider (a gate without one is a segment of no length at its position).
std::vector<GateSegment> GateSegments(GameScreenRunner& runner);

// The indexes of the steps that cross the gate (from the step before them), in the path's order.
std::vector<std::size_t> StepsCrossing(const GateSegment& gate, const std::vector<RaceStep>& steps);

// One text per gate the path missed, lap by lap: the path has to cross
// every gate in order in every lap. Crossing back and forth over the gate
// just passed counts once.
std::vector<std::string> MissedGates(GameScreenRunner& runner, const std::vector<RaceStep>& steps,
                                     const std::vector<GateSegment>& gates, int laps);

struct RoadShare {
  int steps = 0;
  int onRoad = 0;
  // One text per run of steps off the road.
  std::vector<std::string> stretches;
  double percent() const { return steps == 0 ? 0.0 : 100.0 * onRoad / steps; }
};

RoadShare OnRoad(GameScreenRunner& runner, const std::vector<RaceStep>& steps);

// "(x, y) px" of a ground point.
std::string PixelText(GameScreenRunner& runner, engine::Vector3 world);

}  // namespace race_test
