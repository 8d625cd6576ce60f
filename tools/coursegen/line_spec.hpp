#pragma once
// What one built-in line must be: the figures it is held to and the rows given exactly. The course's centre
// line is the curve the line follows.

#include <array>
#include <optional>
#include <vector>

#include "tools/coursegen/geometry.hpp"

namespace coursegen {

struct LinePoint {
  int x;
  int y;
  int speed;
  bool operator==(const LinePoint&) const = default;
};

// Rows of the line given exactly: points from, from + 1, ...
struct FixedRows {
  int from;
  std::vector<LinePoint> rows;
};

struct LineSpec {
  int laps;
  int points;
  Vec first;
  Vec last;
  std::array<int, 2> xRange;
  std::array<int, 2> yRange;
  int lowestSpeed;
  // The speed at the sharpest corner, when the line's lowest speed is a given row's.
  std::optional<int> cornerSpeed;
  std::vector<FixedRows> fixed;
  // The curve's control points in driving order; those equal to a fixed row, the first or the last point
  // stay where they are while the curve is fitted to the ranges.
  std::vector<Vec> controls;
};

}  // namespace coursegen
