#include "tests/race/course_stroke.hpp"

#include <algorithm>

#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "race/check_point.hpp"
#include "race/ground_map.hpp"
#include "race/lap_tracker.hpp"

namespace race_test {
namespace {

// How far before and after a gate a finger's stroke runs straight through it (a quarter unit, 8 px):
// a turn right at a gate's middle would be rounded off by the line's smoothing before the gate.
constexpr float kThroughGate = 0.25f;

int GateCount(GameScreenRunner& runner) { return static_cast<int>(runner.lapTracker->checkPoints.size()); }

const engine::Transform& LastGate(GameScreenRunner& runner) {
  return runner.lapTracker->checkPoints.back()->transform();
}

// The start, then the middle of each of the first `gates` gates in lap order, lap after lap; with through,
// a point just before and just after each gate's middle in its place.
std::vector<engine::Vector2> CourseCorners(GameScreenRunner& runner, int gates, bool through = false) {
  std::vector<engine::Vector2> corners{PointerOver(runner, runner.startPoints.at(1)->position())};
  const int count = GateCount(runner);
  for (int i = 0; i < gates; ++i) {
    const engine::Transform& place =
        runner.lapTracker->checkPoints.at(static_cast<std::size_t>(i % count))->transform();
    if (!through) {
      corners.push_back(PointerOver(runner, place.position()));
      continue;
    }
    corners.push_back(PointerOver(runner, place.position() - place.forward() * kThroughGate));
    corners.push_back(PointerOver(runner, place.position() + place.forward() * kThroughGate));
  }
  return corners;
}

}  // namespace

engine::Vector2 PointerOver(GameScreenRunner& runner, engine::Vector3 world) {
  const engine::Vector2 map = runner.groundMap->WorldToMap(world);
  const engine::Vector2 screen = GameState::referenceScreen;
  return engine::Vector2(map.x * screen.x, (1.0f - map.y) * screen.y);
}

std::vector<testing_support::FingerStop> CourseStroke(GameScreenRunner& runner, int laps, double speed) {
  std::vector<testing_support::FingerStop> stops =
      CourseStrokeThrough(runner, laps * GateCount(runner), speed);
  // On a little past the last gate and straight back over it.
  const engine::Transform& last = LastGate(runner);
  stops.push_back({PointerOver(runner, last.position() + last.forward() * (4 * kThroughGate)), speed});
  stops.push_back({BehindTheFinish(runner), speed});
  return stops;
}

std::vector<testing_support::FingerStop> CourseStrokeThrough(GameScreenRunner& runner, int gates,
                                                             double speed) {
  std::vector<testing_support::FingerStop> stops;
  for (engine::Vector2 corner : CourseCorners(runner, gates, true)) stops.push_back({corner, speed});
  return stops;
}

engine::Vector2 BehindTheFinish(GameScreenRunner& runner) {
  const engine::Transform& last = LastGate(runner);
  return PointerOver(runner, last.position() - last.forward() * (2 * kThroughGate));
}

engine::Vector2 AcrossTheFinish(GameScreenRunner& runner, engine::Vector2 from) {
  const engine::Vector3 middle = LastGate(runner).position();
  engine::Vector3 way = middle - runner.groundMap->ScreenToWorld(ScreenCoords::PixelsToNormalized(
                                     from, GameState::referenceScreen, false));
  way.y = 0.0f;
  return PointerOver(runner, middle + way.normalized() * (4 * kThroughGate));
}

std::shared_ptr<Path::Points> CourseLine(GameScreenRunner& runner, int laps, int speed, float spacing) {
  const int gates = GateCount(runner);
  const std::vector<engine::Vector2> corners = CourseCorners(runner, laps * gates);
  auto points = std::make_shared<Path::Points>();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector2 from = corners[i - 1];
    const engine::Vector2 leg = corners[i] - from;
    const int steps = std::max(1, static_cast<int>(leg.magnitude() / spacing));
    for (int s = 0; s < steps; ++s) {
      PathPoint p;
      const float f = static_cast<float>(s) / static_cast<float>(steps);
      p.x = from.x + leg.x * f;
      p.y = from.y + leg.y * f;
      p.speed = speed;
      p.lap = static_cast<int>(i - 1) / gates;
      points->push_back(p);
    }
  }
  return points;
}

}  // namespace race_test
