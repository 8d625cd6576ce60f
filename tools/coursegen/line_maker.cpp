/*
 * Turns a spec into a line of whole-pixel points with speeds. MakeLine first fits the curve, then
 * ties the known points to arc positions (Anchors), spreads the others between them (Spread) and
 * derives speeds from how sharply the curve turns at each point (SpeedsForShare). Spacing depends
 * on speed and speed on position, so the last two steps run twice, first with even spacing. Arc
 * positions run on past the curve's length from lap to lap, so they grow along the whole line. The
 * given rows are written last, over whatever was computed for them.
 */
#include "tools/coursegen/line_maker.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace coursegen {
namespace {

constexpr double kRangeOvershoot = 1.5;
// Pinned controls do not follow the scaling, so one round leaves the curve off its target;
// repeating it closes in on the ranges.
constexpr int kFitRounds = 60;
// A fast finger leaves its points further apart than a slow one.
constexpr double kSlowSpacing = 0.7;

bool SamePlace(Vec a, Vec b) { return Distance(a, b) < 0.01; }

// One flag per control, in the order of spec.controls, which FitControls relies on when it indexes
// both alike.
std::vector<bool> PinnedControls(const LineSpec& spec) {
  std::vector<bool> pinned;
  for (Vec control : spec.controls) {
    bool fixed = SamePlace(control, spec.first) || SamePlace(control, spec.last);
    for (const FixedRows& group : spec.fixed) {
      for (const LinePoint& row : group.rows)
        fixed = fixed || SamePlace(control, Vec{1.0 * row.x, 1.0 * row.y});
    }
    pinned.push_back(fixed);
  }
  return pinned;
}

// A point whose place along the line is known: its index and its arc position, counted on through
// the laps.
struct Anchor {
  int index;
  double arc;
};

// Where the given rows, the first and the last point fall on the laps.
std::vector<Anchor> Anchors(const LineSpec& spec, const ClosedCurve& curve, double start) {
  const double length = curve.Length();
  // With a start at 100, a length of 1000, 3 laps and a last point 980 px ahead of the start, the
  // end is 100 + 2000 + 980 = 3080.
  const double end =
      start + (spec.laps - 1) * length + ForwardDistance(start, curve.Nearest(spec.last), length);
  std::vector<Anchor> anchors{{0, start}};
  for (const FixedRows& group : spec.fixed) {
    for (std::size_t r = 0; r < group.rows.size(); ++r) {
      const int index = group.from + static_cast<int>(r);
      // Both ends are anchored already; a second anchor for the same index would fail the order
      // check below.
      if (index == 0 || index == spec.points - 1) continue;
      const double expected = start + (end - start) * index / (spec.points - 1);
      const double along =
          ForwardDistance(start, curve.Nearest({1.0 * group.rows[r].x, 1.0 * group.rows[r].y}), length);
      // The laps share one curve, so a row's place alone does not tell its lap. The lap is the one
      // that brings it nearest to where even spacing would put its index: expected 1490 px after
      // the start and found 450 px ahead on a curve of 1000, it gets round(1.04) = 1 lap more, so
      // 1450.
      const double lap = std::round((expected - start - along) / length);
      anchors.push_back({index, start + along + lap * length});
    }
  }
  anchors.push_back({spec.points - 1, end});
  // The groups may come in any order, while Spread needs the anchors by rising index.
  std::sort(anchors.begin(), anchors.end(),
            [](const Anchor& a, const Anchor& b) { return a.index < b.index; });
  // Arcs must rise strictly, or the points between two anchors would stand still or run backwards.
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    if (anchors[i].arc <= anchors[i - 1].arc) {
      throw std::runtime_error("point " + std::to_string(anchors[i].index) +
                               " lies behind the point before it on the course");
    }
  }
  return anchors;
}

// Arc positions of every point: the anchors where they are, the points between spread by their weights.
std::vector<double> Spread(const std::vector<Anchor>& anchors, const std::vector<double>& weights) {
  std::vector<double> arcs(weights.size());
  for (std::size_t a = 1; a < anchors.size(); ++a) {
    const int from = anchors[a - 1].index;
    const int to = anchors[a].index;
    double total = 0;
    // The gap between two points is weighted by both of them. For weights 1, 1 and 0.7 over 30 px
    // the sums are 2 and 1.7, so the middle point lies 30 * 2 / 3.7 = 16.2 px in.
    for (int k = from; k < to; ++k) total += weights[k] + weights[k + 1];
    double at = anchors[a - 1].arc;
    for (int k = from; k < to; ++k) {
      arcs[k] = at;
      at += (anchors[a].arc - anchors[a - 1].arc) * (weights[k] + weights[k + 1]) / total;
    }
    // Set from the anchor itself, so that rounding in the running sum does not shift it.
    arcs[to] = anchors[a].arc;
  }
  return arcs;
}

// Speeds given exactly, by point index.
std::vector<std::optional<int>> GivenSpeeds(const LineSpec& spec) {
  std::vector<std::optional<int>> given(static_cast<std::size_t>(spec.points));
  given.front() = 100;
  given.back() = 100;
  for (const FixedRows& group : spec.fixed) {
    // Rows are applied after the two ends, so a row given for the first or last point overrides
    // its full speed.
    for (std::size_t r = 0; r < group.rows.size(); ++r) given.at(group.from + r) = group.rows[r].speed;
  }
  return given;
}

// The speeds for corner severities, full speed up to the threshold, limited to kSpeedStep a point and
// holding the given speeds.
std::vector<int> Speeds(const std::vector<double>& severity, double threshold, int cornerSpeed,
                        double exponent, const std::vector<std::optional<int>>& given) {
  const std::size_t n = severity.size();
  double sharpest = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // Points with a given speed are left out, so that a corner inside the given rows does not set
    // the scale for the others.
    if (!given[k]) sharpest = std::max(sharpest, severity[k]);
  }
  std::vector<int> speed(n, 100);
  for (std::size_t k = 1; k + 1 < n; ++k) {
    if (severity[k] <= threshold) continue;
    // Severity above the threshold becomes a depth from 0 to 1, and a smaller exponent pushes it
    // towards 1. With threshold 0.4, sharpest 1.2, severity 0.6 and exponent 0.5 the depth is
    // 0.25^0.5 = 0.5, so a corner speed of 40 gives 70. The 1e-9 keeps the division defined when
    // the threshold equals the sharpest severity.
    const double depth =
        std::pow(std::min(1.0, (severity[k] - threshold) / std::max(1e-9, sharpest - threshold)), exponent);
    speed[k] = static_cast<int>(std::lround(100 - (100 - cornerSpeed) * depth));
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (given[k]) speed[k] = *given[k];
  }
  // The backward pass makes the line brake in time: 100, 100, 100, 40 becomes 100, 90, 65, 40. The
  // forward pass does the same for speeding up after a corner.
  for (std::size_t k = n - 1; k-- > 0;) speed[k] = std::min(speed[k], speed[k + 1] + kSpeedStep);
  for (std::size_t k = 1; k < n; ++k) speed[k] = std::min(speed[k], speed[k - 1] + kSpeedStep);
  // The given speeds stand: their neighbours are raised as far as the step limit needs.
  for (std::size_t j = 0; j < n; ++j) {
    if (!given[j]) continue;
    for (std::size_t k = 0; k < n; ++k) {
      const long distance = std::labs(static_cast<long>(k) - static_cast<long>(j));
      // The passes above may have lowered a given speed towards a slow neighbour. A given 80 lifts
      // itself back to 80, the points beside it to at least 55 and the next ones to at least 30.
      speed[k] = std::max(speed[k], static_cast<int>(*given[j] - kSpeedStep * std::min(distance, 100L)));
    }
  }
  return speed;
}

double FullSpeedShare(const std::vector<int>& speed) {
  return static_cast<double>(std::count(speed.begin(), speed.end(), 100)) / static_cast<double>(speed.size());
}

// CheckLine asks for a step of exactly the limit both up and down, so the speeds are tested for it
// here.
bool HasFullSteps(const std::vector<int>& speed) {
  bool up = false;
  bool down = false;
  for (std::size_t k = 1; k < speed.size(); ++k) {
    up = up || speed[k] - speed[k - 1] == kSpeedStep;
    down = down || speed[k] - speed[k - 1] == -kSpeedStep;
  }
  return up && down;
}

// Corners are taken ever more sharply (a finger braking hard into them and holding the corner's speed)
// until the speed steps reach the limit somewhere, as a drawn line's do.
std::vector<int> SpeedsForShare(const ClosedCurve& curve, const std::vector<double>& arcs,
                                const LineSpec& spec) {
  std::vector<double> severity;
  for (double arc : arcs) severity.push_back(std::fabs(curve.Turn(arc, kCornerReach)));
  const std::vector<std::optional<int>> given = GivenSpeeds(spec);
  const int cornerSpeed = spec.cornerSpeed.value_or(spec.lowestSpeed);
  double sharpest = 0;
  for (std::size_t k = 0; k < severity.size(); ++k) {
    if (!given[k]) sharpest = std::max(sharpest, severity[k]);
  }
  std::vector<int> speed;
  // The gentlest shape comes first. At exponent 0 every point above the threshold without a given
  // speed aims at the corner speed itself; if no shape gives full steps, these last speeds are
  // kept.
  for (double exponent : {0.5, 0.35, 0.25, 0.15, 0.08, 0.0}) {
    double low = 0;
    double high = sharpest;
    // Halves the range of thresholds: too few points at full speed raise the lower bound,
    // otherwise the upper bound comes down. The upper bound is used afterwards, as it is the side
    // that reached the share.
    for (int round = 0; round < 50; ++round) {
      const double middle = (low + high) / 2;
      (FullSpeedShare(Speeds(severity, middle, cornerSpeed, exponent, given)) < kFullSpeedShare ? low
                                                                                                : high) =
          middle;
    }
    speed = Speeds(severity, high, cornerSpeed, exponent, given);
    if (HasFullSteps(speed)) break;
  }
  return speed;
}

}  // namespace

std::vector<Vec> FitControls(const LineSpec& spec) {
  const std::vector<bool> pinned = PinnedControls(spec);
  const Box target{spec.xRange[0] - kRangeOvershoot, spec.yRange[0] - kRangeOvershoot,
                   spec.xRange[1] + kRangeOvershoot, spec.yRange[1] + kRangeOvershoot};
  std::vector<Vec> controls = spec.controls;
  for (int round = 0; round < kFitRounds; ++round) {
    const Box box = ClosedCurve(controls).Bounds();
    const double sx = (target.right - target.left) / (box.right - box.left);
    const double sy = (target.top - target.bottom) / (box.top - box.bottom);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (pinned[i]) continue;
      // Maps the curve's box onto the target per axis. For a range of 100..300 the target is
      // 98.5..301.5; a curve spanning 110..290 gets the scale 203 / 180, which takes a control at
      // 110 to 98.5 and one at 200 to 200.
      controls[i] = {target.left + (controls[i].x - box.left) * sx,
                     target.bottom + (controls[i].y - box.bottom) * sy};
    }
  }
  return controls;
}

MadeLine MakeLine(const LineSpec& spec) {
  ClosedCurve curve(FitControls(spec));
  const double start = curve.Nearest(spec.first);
  const std::vector<Anchor> anchors = Anchors(spec, curve, start);
  std::vector<double> weights(static_cast<std::size_t>(spec.points), 1.0);
  std::vector<double> arcs = Spread(anchors, weights);
  std::vector<int> speed = SpeedsForShare(curve, arcs, spec);
  // The weight runs from 0.7 at standstill to 1 at full speed; speed 40 gives 0.7 + 0.3 * 0.4 =
  // 0.82.
  for (std::size_t k = 0; k < weights.size(); ++k)
    weights[k] = kSlowSpacing + (1 - kSlowSpacing) * speed[k] / 100.0;
  arcs = Spread(anchors, weights);
  // The points have moved along the curve, so the speeds of the first round no longer fit the
  // corners they lie in.
  speed = SpeedsForShare(curve, arcs, spec);

  std::vector<LinePoint> points;
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    const Vec p = curve.At(arcs[k]);
    // The curve overshoots the ranges on purpose; clamping puts its outermost points exactly on
    // the range limits.
    points.push_back({std::clamp(static_cast<int>(std::lround(p.x)), spec.xRange[0], spec.xRange[1]),
                      std::clamp(static_cast<int>(std::lround(p.y)), spec.yRange[0], spec.yRange[1]),
                      speed[k]});
  }
  // Rounding a point of the curve may miss the spec's place by a pixel, and CheckLine compares the
  // ends exactly.
  points.front().x = static_cast<int>(spec.first.x);
  points.front().y = static_cast<int>(spec.first.y);
  points.back().x = static_cast<int>(spec.last.x);
  points.back().y = static_cast<int>(spec.last.y);
  for (const FixedRows& group : spec.fixed) {
    for (std::size_t r = 0; r < group.rows.size(); ++r) points.at(group.from + r) = group.rows[r];
  }
  return {std::move(curve), start, std::move(points)};
}

}  // namespace coursegen
