#pragma once
// Where a course's objects stand, worked out from its road (the centre line its built-in line follows): the
// gates across the road, the start points behind the start, the walls and barrels beside the road, and
// the scenery further off and clear of the race screen's controls. The scene and the pictures are both drawn
// from it, so they agree.

#include <vector>

#include "tools/coursegen/closed_curve.hpp"
#include "tools/coursegen/course.hpp"
#include "tools/coursegen/line_maker.hpp"
#include "tools/coursegen/world_frame.hpp"

namespace coursegen {

// A point with the direction of travel there.
struct Placed {
  Vec at;
  Vec direction;
};

struct Gate {
  Placed place;
  // Across the road, its ends a little beyond the road's edges.
  double width;
};

struct WallPiece {
  Vec from;
  Vec to;
};

struct SceneryItem {
  Vec at;
  double size;
  // 0..1, for the item's variety (shade, turn).
  double variety;
};

struct CourseLayout {
  double roadWidth;
  Placed startLine;
  std::vector<Gate> gates;
  // Index 1 is the shared start (a racer's car stands there); index 0 is behind it.
  std::vector<Placed> starts;
  std::vector<WallPiece> walls;
  std::vector<Vec> barrels;
  std::vector<SceneryItem> scenery;
};

inline constexpr double kBarrelRadius = 5.0;
// A gate's marking is a band this deep across the road (reference pixels).
inline constexpr double kGateMarkingDepth = 10.0;
inline constexpr double kWallThickness = 4.0;

// Everything but the scenery, which goes round what else stands on the ground. Throws std::runtime_error
// when a gate finds no place clear of the rest of the road.
CourseLayout LayOut(const Course& course, const WorldFrame& frame, const MadeLine& line);

// The scenery, clear of the road, the barrels and the rectangles given (reference pixels), which the race
// screen's controls stand on.
void LayScenery(const Course& course, CourseLayout& layout, const ClosedCurve& curve,
                const std::vector<Box>& keepClear);

}  // namespace coursegen
