#include "tests/race/course_stroke.hpp"

#include "race/check_point.hpp"
#include "race/game_state.hpp"
#include "race/lap_tracker.hpp"

namespace race_test {

engine::Vector2 PointerOver(GameScreenRunner& runner, engine::Vector3 world) {
  const engine::Vector2 map = runner.WorldToMap(world);
  const engine::Vector2 screen = GameState::referenceScreen;
  return engine::Vector2(map.x * screen.x, (1.0f - map.y) * screen.y);
}

std::vector<testing_support::FingerStop> CourseStroke(GameScreenRunner& runner, int laps, double speed) {
  std::vector<testing_support::FingerStop> stops;
  stops.push_back({PointerOver(runner, runner.startPoints.at(1)->position()), speed});
  const auto& gates = runner.lapTracker->checkPoints;
  for (int lap = 0; lap < laps; ++lap) {
    for (const auto& gate : gates) stops.push_back({PointerOver(runner, gate->transform().position()), speed});
  }
  // A little on past the last gate, then back over it: the wrong gate that
  // ends the turn.
  const engine::Vector3 last = gates.back()->transform().position();
  const engine::Vector3 first = gates.front()->transform().position();
  const engine::Vector3 before = gates.at(gates.size() - 2)->transform().position();
  stops.push_back({PointerOver(runner, engine::Vector3::Lerp(last, first, 0.7f)), speed});
  stops.push_back({PointerOver(runner, engine::Vector3::Lerp(last, before, 0.5f)), speed});
  return stops;
}

}  // namespace race_test
