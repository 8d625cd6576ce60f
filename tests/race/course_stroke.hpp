#pragma once
// A finger path around a loaded course, taken from the course itself: from
// the shared start point through the middle of every gate in order, lap
// after lap, a little on past the last gate and back over it, the wrong
// gate that ends the turn.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/support/finger_path.hpp"

namespace race_test {

// The pointer pixel (480 x 320, origin at the bottom left) over a ground point.
engine::Vector2 PointerOver(GameScreenRunner& runner, engine::Vector3 world);

// The finger moves at speed pixels per second throughout.
std::vector<testing_support::FingerStop> CourseStroke(GameScreenRunner& runner, int laps, double speed);

}  // namespace race_test
