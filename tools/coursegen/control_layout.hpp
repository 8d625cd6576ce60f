#pragma once
// Where the race screen's controls go on a course. The player draws on the road, and a press that misses a
// control goes on with the line, so every control keeps a margin from the road; none stands on a course
// object (a gate, a wall, a barrel) or under a panel (the popups and notices, which show over the course at
// their own places), nor on another. The controls move in groups (the Restart button with the player-panel
// button, the Menu button, the lap and time texts, the speed meter); each group keeps the prefab's place
// when it is clear and otherwise takes the clear place nearest one of its homes (its own edge of the
// screen, or the opposite one), in the first of its arrangements that has one.

#include <string>
#include <vector>

#include "tools/coursegen/closed_curve.hpp"
#include "tools/coursegen/course_layout.hpp"
#include "tools/coursegen/geometry.hpp"
#include "tools/coursegen/screen_prefab.hpp"
#include "tools/coursegen/world_frame.hpp"

namespace coursegen {

// Reference pixels between a control and the road's edge.
inline constexpr double kRoadMargin = 12.0;

// A prefab object of the race screen moved to a new local position (units, x right, y up, centre 0).
struct ControlMove {
  std::string id;
  double x;
  double y;
  double z;
  // Degrees about the screen's normal, counter-clockwise as seen.
  double turn;
};

struct ControlPlacement {
  // The objects that leave the prefab's places.
  std::vector<ControlMove> moves;
  // What each group covers where it stands, in reference pixels (y up).
  std::vector<Box> boxes;
};

// showsHints: the level has the tutorial, whose hint notice shows too. Throws std::runtime_error naming the
// group that finds no clear place.
ControlPlacement PlaceControls(const std::string& key, const ScreenPrefab& screen, const WorldFrame& frame,
                               const CourseLayout& layout, const ClosedCurve& road, bool showsHints);

}  // namespace coursegen
