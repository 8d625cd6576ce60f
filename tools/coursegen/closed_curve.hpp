#pragma once
// A closed curve through control points (a centripetal Catmull-Rom spline, which neither overshoots nor
// loops at unevenly spaced points), sampled densely and read by arc length. Arc positions wrap round, so
// a line of several laps reads the same curve again.

#include <vector>

#include "tools/coursegen/geometry.hpp"

namespace coursegen {

class ClosedCurve {
 public:
  // At least three control points, in driving order.
  explicit ClosedCurve(const std::vector<Vec>& controls);

  double Length() const { return arc_.back(); }
  Vec At(double s) const;
  // The unit direction of travel at s.
  Vec Direction(double s) const;
  // The arc position (0 .. Length) of the sample nearest to p.
  double Nearest(Vec p) const;
  // The angle in radians by which the curve turns from s - reach to s + reach (positive: to the left).
  double Turn(double s, double reach) const;
  Box Bounds() const;
  // The dense samples, first point not repeated at the end.
  const std::vector<Vec>& Samples() const { return samples_; }
  // The distance from p to the curve, leaving out the stretch within skip of arc position s.
  double DistanceAwayFrom(Vec p, double s, double skip) const;
  double DistanceTo(Vec p) const { return DistanceAwayFrom(p, 0, -1); }
  // The nearest two points of the curve come, of those more than skip apart along it; where they meet
  // goes into where.
  double Separation(double skip, Vec& where) const;

 private:
  double Wrap(double s) const;

  std::vector<Vec> samples_;
  // arc_[i] is the arc position of samples_[i]; one more entry, the whole length, closes the curve.
  std::vector<double> arc_;
};

}  // namespace coursegen
