#pragma once
// Plane geometry of the courses, in reference-screen pixels (480 x 320, origin at the bottom left, y up).

#include <cmath>

namespace coursegen {

// The reference screen, in pixels.
inline constexpr int kScreenWidth = 480;
inline constexpr int kScreenHeight = 320;

struct Vec {
  double x = 0;
  double y = 0;

  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double f) const { return {x * f, y * f}; }
  double Length() const { return std::hypot(x, y); }
  // Turned a quarter to the left.
  Vec Left() const { return {-y, x}; }
  Vec Unit() const {
    const double length = Length();
    return length > 0 ? Vec{x / length, y / length} : Vec{1, 0};
  }
};

inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double Distance(Vec a, Vec b) { return (a - b).Length(); }

// Distance from p to the segment from a to b.
inline double SegmentDistance(Vec p, Vec a, Vec b) {
  const Vec ab = b - a;
  const double lengthSquared = Dot(ab, ab);
  const double t = lengthSquared > 0 ? std::fmax(0.0, std::fmin(1.0, Dot(p - a, ab) / lengthSquared)) : 0.0;
  return Distance(p, a + ab * t);
}

// How far ahead of arc position from the position to lies on a closed curve of that length.
inline double ForwardDistance(double from, double to, double length) {
  const double d = std::fmod(to - from, length);
  return d < 0 ? d + length : d;
}

struct Box {
  double left;
  double bottom;
  double right;
  double top;
};

}  // namespace coursegen
