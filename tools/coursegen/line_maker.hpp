#pragma once
// Makes a built-in line on its course: a finger's line along the course's centre line, lap after lap, from
// the first point to the last, that meets every figure of its spec.
//
// 1. The curve is fitted to the spec's ranges: every control point that is not pinned moves by one scale
//    and shift per axis until the curve reaches 1.5 px beyond each range, so that the points at its
//    extremes, held to the range, lie on it exactly.
// 2. The points are laid along the laps, the given rows where the curve passes them, the others between,
//    closer together where the line is slow, as a finger's points are.
// 3. Speeds follow the corners: full speed until a corner turns more than a threshold within kCornerReach px
//    either side, down to the lowest speed at the sharpest corner, then limited to 25 a point up and down
//    (braking before a corner, speeding up after it). The threshold is searched so that kFullSpeedShare of
//    the points run at full speed.

#include <vector>

#include "tools/coursegen/closed_curve.hpp"
#include "tools/coursegen/line_spec.hpp"

namespace coursegen {

inline constexpr double kCornerReach = 28.0;
inline constexpr double kFullSpeedShare = 0.71;
inline constexpr int kSpeedStep = 25;

struct MadeLine {
  ClosedCurve curve;
  // Arc position of the first point on the curve.
  double start;
  std::vector<LinePoint> points;
};

// The control points moved so that the curve spans the ranges (step 1).
std::vector<Vec> FitControls(const LineSpec& spec);

// Throws std::runtime_error naming the figure it cannot meet.
MadeLine MakeLine(const LineSpec& spec);

}  // namespace coursegen
