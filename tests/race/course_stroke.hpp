#pragma once
// Lines around a loaded course, taken from the course itself: from the
// shared start point through the middle of every gate in order, lap after
// lap (a finger's stroke straight across each gate). As a finger's stroke it goes on a little past the last
// gate and back over it, the wrong gate that ends the turn; as a ready line it stops at the last gate.

#include <memory>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "tests/support/finger_path.hpp"

namespace race_test {

// The pointer pixel (480 x 320, origin at the bottom left) over a ground point.
engine::Vector2 PointerOver(GameScreenRunner& runner, engine::Vector3 world);

// The finger moves at speed pixels per second throughout.
std::vector<testing_support::FingerStop> CourseStroke(GameScreenRunner& runner, int laps, double speed);
// The stroke's first part: from the start through the first `gates` gates in lap order (on into the next
// lap beyond the course's gates), ending just past the last of them.
std::vector<testing_support::FingerStop> CourseStrokeThrough(GameScreenRunner& runner, int gates,
                                                             double speed);
// On the road a little before the last gate, the finish: a segment from there to the start crosses it.
engine::Vector2 BehindTheFinish(GameScreenRunner& runner);
// A little beyond the last gate's middle, seen from the pointer pixel from: a jump from there crosses the
// finish, and so does a stroke, which the line's smoothing follows a few pixels behind.
engine::Vector2 AcrossTheFinish(GameScreenRunner& runner, engine::Vector2 from);

// A point every spacing pixels, all at speed percent, each with the lap of
// the gate it runs towards.
std::shared_ptr<Path::Points> CourseLine(GameScreenRunner& runner, int laps, int speed,
                                         float spacing = 10.0f);

}  // namespace race_test
