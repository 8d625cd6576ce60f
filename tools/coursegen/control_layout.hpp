#pragma once
// Where the race screen's controls go on a course. The player draws on the road, and a press that misses a
// control goes on with the line, so every control keeps a margin from the road; none stands on a course
// object (a gate, a wall, a barrel) or under a panel (the popups and notices, which show over the course at
// their own places), nor on another. The controls move in groups (the Restart button with the player-panel
// button, the Menu button, the lap and time texts, the speed meter), placed one after another. A group keeps
// the prefab's place when it is clear; otherwise it takes the clear place of least cost over all its
// arrangements (the prefab's, the time below the lap, the speed meter lying): the distance to the nearest of
// its homes (its own edge of the screen, or the opposite one), plus a fixed cost for each arrangement after
// the first. Where some group finds no clear place, the panels move together, the nearest shift first; where
// no shift gives every group one, a group with parts (the Restart and player-panel buttons, the lap and time
// texts) may stand in them, each part beside the one before, at a further cost. When a group finds no place
// or the cost reaches that of standing in parts, the groups are also placed scarcest first, and the cheaper
// order wins.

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

// showsHints: the level has the tutorial, whose hint notice shows too. A move's local position is the
// object's prefab position shifted as far as its place on the screen moves, so the parents of the objects
// that move are taken to be unscaled. Throws std::runtime_error naming the group that finds no clear place.
ControlPlacement PlaceControls(const std::string& key, const ScreenPrefab& screen, const WorldFrame& frame,
                               const CourseLayout& layout, const ClosedCurve& road, bool showsHints);

}  // namespace coursegen
