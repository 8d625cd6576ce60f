/*
 * Walks a made line point by point, to sum up its figures and to list where it departs from its
 * spec. Measure and CheckLine both cut the line into laps with LapEnds, so the reported figures
 * and the lap check rest on the same cuts. Misses are gathered as texts instead of being thrown,
 * so one run shows them together; only a wrong point count ends the check early. No state is kept
 * between calls.
 */
#include "tools/coursegen/line_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace coursegen {
namespace {

constexpr int kScreenLeft = 19;
constexpr int kScreenRight = 462;
constexpr int kScreenBottom = 6;
constexpr int kScreenTop = 298;
constexpr double kLapEndReach = 30.0;
// Wider than kLapEndReach, so a line may stop short of the distance at which a pass counts as a
// lap end.
constexpr double kLastPointReach = 43.0;
constexpr double kLongestStep = 15.0;
constexpr int kSteepestStep = 25;

Vec At(const LinePoint& p) { return {1.0 * p.x, 1.0 * p.y}; }

// Compares exactly: a spec place with a fraction of a pixel matches no point.
bool SamePlaceInt(const LinePoint& p, Vec v) { return p.x == v.x && p.y == v.y; }

std::string Text(Vec p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

// The indices where laps end: the point nearest to the first point on each pass within kLapEndReach of
// it, passes at least kShortestLap apart along the line. The line's own end is one when it comes near.
std::vector<std::size_t> LapEnds(std::span<const LinePoint> points) {
  // Without this minimum the points just after the start, which still lie within reach of the
  // first point, would count as lap ends.
  constexpr double kShortestLap = 400;
  std::vector<std::size_t> ends;
  const Vec first = At(points.front());
  double travelled = 0;
  double sinceEnd = 0;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const double step = Distance(At(points[k]), At(points[k - 1]));
    travelled += step;
    sinceEnd += step;
    const double d = Distance(At(points[k]), first);
    if (travelled < kShortestLap || d > kLapEndReach) continue;
    // A point in reach belongs to the pass already recorded while less than kShortestLap has been
    // travelled since that pass came into reach. With distances of 28, 12 and 20 px on one pass,
    // the first is recorded, the second replaces it and the third is ignored.
    const bool nearer = !ends.empty() && sinceEnd < kShortestLap;
    if (nearer && d < Distance(At(points[ends.back()]), first)) {
      // sinceEnd runs on here, so the window is measured from the first point in reach and does
      // not grow with each nearer one.
      ends.back() = k;
    } else if (!nearer) {
      ends.push_back(k);
      sinceEnd = 0;
    }
  }
  return ends;
}

}  // namespace

// Needs at least two points, since the mean spacing divides by the number of gaps between them.
LineFigures Measure(std::span<const LinePoint> points) {
  LineFigures figures{};
  double length = 0;
  for (std::size_t k = 1; k < points.size(); ++k) length += Distance(At(points[k]), At(points[k - 1]));
  figures.meanSpacing = length / static_cast<double>(points.size() - 1);
  figures.fullSpeedShare =
      static_cast<double>(
          std::count_if(points.begin(), points.end(), [](const LinePoint& p) { return p.speed == 100; })) /
      static_cast<double>(points.size());
  // Each lap runs from the end of the one before, and its end point counts towards the lap it
  // closes. Ends at 120 and 245 give laps of 120 and 125 points; points after the last end belong
  // to no lap.
  std::size_t from = 0;
  for (std::size_t end : LapEnds(points)) {
    double lap = 0;
    for (std::size_t k = from + 1; k <= end; ++k) lap += Distance(At(points[k]), At(points[k - 1]));
    figures.lapPoints.push_back(static_cast<int>(end - from));
    figures.lapLengths.push_back(lap);
    from = end;
  }
  return figures;
}

double DistanceToLine(Vec p, std::span<const LinePoint> line) {
  // A line of fewer than two points has no segment, and this largest value is then the answer.
  double best = std::numeric_limits<double>::max();
  for (std::size_t k = 1; k < line.size(); ++k)
    best = std::min(best, SegmentDistance(p, At(line[k - 1]), At(line[k])));
  return best;
}

std::vector<std::string> CheckLine(const LineSpec& spec, std::span<const LinePoint> points) {
  std::vector<std::string> misses;
  auto miss = [&](const std::string& text) { misses.push_back(text); };
  // The later checks compare places, speeds and laps that mean little for a line of the wrong
  // size, so this miss is reported alone.
  if (static_cast<int>(points.size()) != spec.points) {
    miss(std::to_string(points.size()) + " points, not " + std::to_string(spec.points));
    return misses;
  }
  if (!SamePlaceInt(points.front(), spec.first))
    miss("first point " + Text(At(points.front())) + ", not " + Text(spec.first));
  if (!SamePlaceInt(points.back(), spec.last))
    miss("last point " + Text(At(points.back())) + ", not " + Text(spec.last));
  int left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y, lowest = 100;
  for (const LinePoint& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
    lowest = std::min(lowest, p.speed);
    if (p.speed > 100 || p.speed < 0) miss("speed " + std::to_string(p.speed) + " outside 0..100");
    if (p.x < kScreenLeft || p.x > kScreenRight || p.y < kScreenBottom || p.y > kScreenTop)
      miss("point " + Text(At(p)) + " off the screen area");
  }
  if (left != spec.xRange[0] || right != spec.xRange[1])
    miss("x range " + std::to_string(left) + ".." + std::to_string(right));
  if (bottom != spec.yRange[0] || top != spec.yRange[1])
    miss("y range " + std::to_string(bottom) + ".." + std::to_string(top));
  if (lowest != spec.lowestSpeed) miss("lowest speed " + std::to_string(lowest));
  if (points.front().speed != 100 || points.back().speed != 100) miss("an end below full speed");
  bool up = false, down = false;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const int step = points[k].speed - points[k - 1].speed;
    // A step of exactly the limit must occur in both directions; a line that only stays under the
    // limit misses this figure.
    up = up || step == kSteepestStep;
    down = down || step == -kSteepestStep;
    if (std::abs(step) > kSteepestStep)
      miss("speed step " + std::to_string(step) + " at point " + std::to_string(k));
    const double gap = Distance(At(points[k]), At(points[k - 1]));
    // Coordinates are whole pixels, so a gap below 1 means that two neighbouring points coincide.
    if (gap < 1 || gap > kLongestStep)
      miss("points " + std::to_string(k - 1) + " and " + std::to_string(k) + " lie " + std::to_string(gap) +
           " px apart");
  }
  if (!up || !down) miss("no step of exactly +25 and -25");
  // The line's own end, when it comes that near the first point, ends no lap.
  std::vector<std::size_t> ends = LapEnds(points);
  if (!ends.empty() && ends.back() + 1 == points.size()) ends.pop_back();
  // The first point is passed once between each two laps: a line of 3 laps has 2 such ends, its
  // start and its finish not counted.
  if (static_cast<int>(ends.size()) != spec.laps - 1)
    miss(std::to_string(ends.size()) + " lap ends within 30 px of the first point, not " +
         std::to_string(spec.laps - 1));
  if (Distance(At(points.back()), At(points.front())) > kLastPointReach)
    miss("the last point lies more than 43 px from the first");
  return misses;
}

}  // namespace coursegen
