#pragma once
// Where the race screen's controls go on a course: none may cover road, since a control over the road takes
// the finger that should draw there. The controls move in groups (the Restart button with the player-panel
// button, the lap texts, the time texts, the Menu button, the speed meter); each group keeps the prefab's
// place when it is clear of road and otherwise takes the first clear one of its other places.

#include <string>
#include <vector>

#include "tools/coursegen/closed_curve.hpp"
#include "tools/coursegen/course_layout.hpp"

namespace coursegen {

// A prefab object of the race screen moved to a new local position (units, x right, y up, centre 0).
struct ControlMove {
  std::string id;
  double x;
  double y;
  double z;
  // Degrees about the screen's normal, counter-clockwise as seen.
  double turn;
};

// Throws std::runtime_error naming the group that has no place clear of road.
std::vector<ControlMove> PlaceControls(const std::string& key, const CourseLayout& layout,
                                       const ClosedCurve& road);

}  // namespace coursegen
