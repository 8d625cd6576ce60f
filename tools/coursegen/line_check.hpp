#pragma once
// The figures a built-in line is held to, checked on the made line: the tool refuses to write a line that
// misses one.

#include <span>
#include <string>
#include <vector>

#include "tools/coursegen/line_spec.hpp"

namespace coursegen {

struct LineFigures {
  double meanSpacing;
  double fullSpeedShare;
  // Point counts and lengths in px of each lap; a lap ends where the line comes closest to its first point
  // after going round.
  std::vector<int> lapPoints;
  std::vector<double> lapLengths;
};

LineFigures Measure(std::span<const LinePoint> points);

// Every figure of the spec and of all lines that the line misses, one text each.
std::vector<std::string> CheckLine(const LineSpec& spec, std::span<const LinePoint> points);

// The smallest distance from p to the line's polyline.
double DistanceToLine(Vec p, std::span<const LinePoint> line);

}  // namespace coursegen
