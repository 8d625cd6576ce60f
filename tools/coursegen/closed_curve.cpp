/*
 * Turns control points into a dense ring of spline samples with a table of their arc positions,
 * and answers every query from those two vectors. The constructor fills both and nothing changes
 * them afterwards. At interpolates between samples, and Direction and Turn build on it, while the
 * nearest-point and distance queries look at the samples alone and are only as fine as their
 * spacing.
 */
#include "tools/coursegen/closed_curve.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace coursegen {
namespace {

// Four control points give 4 * 48 = 192 samples and 193 arc entries.
constexpr int kSamplesPerSpan = 48;

// The knot step of centripetal parametrisation.
double KnotStep(Vec a, Vec b) { return std::max(1e-6, std::sqrt(Distance(a, b))); }

// The point of the Catmull-Rom span from p1 to p2 at t in [0, 1] (Barry and Goldman's pyramid).
Vec SpanPoint(Vec p0, Vec p1, Vec p2, Vec p3, double t) {
  // Each knot lies the square root of the distance after the one before: distances of 4, 9 and 16
  // give knots 0, 2, 5 and 9, and t = 0.5 reads at u = 3.5. At t = 0 the blends reduce to p1 and
  // at t = 1 to p2, so the curve passes through its control points.
  const double t0 = 0;
  const double t1 = t0 + KnotStep(p0, p1);
  const double t2 = t1 + KnotStep(p1, p2);
  const double t3 = t2 + KnotStep(p2, p3);
  const double u = t1 + (t2 - t1) * t;
  const Vec a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
  const Vec a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
  const Vec a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
  const Vec b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
  const Vec b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
  return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

// The lengths of the two vectors cancel out, and the sign tells the side; the result lies within
// half a turn either way.
double Angle(Vec from, Vec to) { return std::atan2(Cross(from, to), Dot(from, to)); }

}  // namespace

ClosedCurve::ClosedCurve(const std::vector<Vec>& controls) {
  const std::size_t n = controls.size();
  if (n < 3) throw std::invalid_argument("a closed curve needs three control points or more");
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before the modulo keeps the unsigned index from running below zero at i = 0. With
    // three controls p0 and p3 are the same point.
    const Vec p0 = controls[(i + n - 1) % n];
    const Vec p1 = controls[i];
    const Vec p2 = controls[(i + 1) % n];
    const Vec p3 = controls[(i + 2) % n];
    if (Distance(p1, p2) < 1e-6) throw std::invalid_argument("two neighbouring control points coincide");
    // Stops short of t = 1, since that point is the first sample of the next span.
    for (int k = 0; k < kSamplesPerSpan; ++k) {
      samples_.push_back(SpanPoint(p0, p1, p2, p3, static_cast<double>(k) / kSamplesPerSpan));
    }
  }
  arc_.push_back(0);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // The last round measures from the last sample back to the first, which makes the final entry
    // the whole length.
    arc_.push_back(arc_.back() + Distance(samples_[i], samples_[(i + 1) % samples_.size()]));
  }
}

double ClosedCurve::Wrap(double s) const {
  const double wrapped = std::fmod(s, Length());
  // fmod keeps the sign of s: on a curve 100 long, 250 gives 50, while -3 gives -3 and is lifted
  // to 97.
  return wrapped < 0 ? wrapped + Length() : wrapped;
}

Vec ClosedCurve::At(double s) const {
  const double at = Wrap(s);
  // Finds the first entry beyond the position; the sample before it starts the chord. With entries
  // 0, 2, 5 and position 3 that is sample 1, and the point lies a third of the way to sample 2.
  const auto upper = std::upper_bound(arc_.begin(), arc_.end(), at);
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, upper - arc_.begin())) - 1;
  const Vec a = samples_[i % samples_.size()];
  const Vec b = samples_[(i + 1) % samples_.size()];
  const double span = arc_[i + 1] - arc_[i];
  return span > 0 ? a + (b - a) * ((at - arc_[i]) / span) : a;
}

// The chord from half a unit behind to half a unit ahead; At wraps both ends, so it also works
// across the start.
Vec ClosedCurve::Direction(double s) const { return (At(s + 0.5) - At(s - 0.5)).Unit(); }

double ClosedCurve::Nearest(Vec p) const {
  std::size_t best = 0;
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    // Strictly less, so the earliest of equally near samples wins.
    if (Distance(samples_[i], p) < Distance(samples_[best], p)) best = i;
  }
  return arc_[best];
}

double ClosedCurve::Turn(double s, double reach) const {
  // Summed over short steps, so that a hairpin's half turn and more is counted whole.
  constexpr double kStep = 2.0;
  double turn = 0;
  Vec previous = Direction(s - reach);
  // The small allowance keeps the last step when rounding has pushed the sum just past the end.
  for (double at = s - reach + kStep; at <= s + reach + 1e-9; at += kStep) {
    const Vec direction = Direction(at);
    turn += Angle(previous, direction);
    previous = direction;
  }
  return turn;
}

double ClosedCurve::DistanceAwayFrom(Vec p, double s, double skip) const {
  double best = std::numeric_limits<double>::max();
  const double at = Wrap(s);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const double apart = std::fabs(arc_[i] - at);
    // Measures the shorter way round: on a curve 100 long, positions 2 and 97 are 5 apart, not 95.
    // A skip of -1, as DistanceTo passes, leaves nothing out. If everything is left out, the
    // result is the largest double.
    if (std::min(apart, Length() - apart) <= skip) continue;
    best = std::min(best, Distance(samples_[i], p));
  }
  return best;
}

double ClosedCurve::Separation(double skip, Vec& where) const {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < samples_.size(); i += 2) {
    // Even samples are compared with later odd ones, about a quarter of all pairs, to save time in
    // a quadratic search. When no pair is further apart than skip, where stays untouched and the
    // largest double comes back.
    for (std::size_t j = i + 1; j < samples_.size(); j += 2) {
      const double apart = arc_[j] - arc_[i];
      if (std::min(apart, Length() - apart) <= skip) continue;
      const double d = Distance(samples_[i], samples_[j]);
      if (d < best) {
        best = d;
        where = (samples_[i] + samples_[j]) * 0.5;
      }
    }
  }
  return best;
}

Box ClosedCurve::Bounds() const {
  // Starting from a real sample is possible because the constructor refuses fewer than three
  // controls, so the list is never empty.
  Box box{samples_[0].x, samples_[0].y, samples_[0].x, samples_[0].y};
  for (Vec p : samples_) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

}  // namespace coursegen
