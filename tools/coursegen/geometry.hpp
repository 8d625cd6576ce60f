#pragma once
// Plane geometry of the courses, in reference-screen pixels (480 x 320, origin at the bottom left, y up).

#include <algorithm>
#include <cmath>
#include <optional>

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

// The box of that width and height centred there.
inline Box Around(Vec centre, double width, double height) {
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
}

inline Box Grown(const Box& box, double by) {
  return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

inline Box Shifted(const Box& box, Vec by) {
  return {box.left + by.x, box.bottom + by.y, box.right + by.x, box.top + by.y};
}

inline Vec Centre(const Box& box) { return {(box.left + box.right) / 2, (box.bottom + box.top) / 2}; }

// The box around both; b alone when there is no a.
inline Box Union(const std::optional<Box>& a, const Box& b) {
  if (!a) return b;
  return {std::min(a->left, b.left), std::min(a->bottom, b.bottom), std::max(a->right, b.right),
          std::max(a->top, b.top)};
}

// The distance from p to the nearest point of the box; 0 inside it.
inline double BoxDistance(Vec p, const Box& box) {
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
  const double dy = std::max({box.bottom - p.y, 0.0, p.y - box.top});
  return std::hypot(dx, dy);
}

}  // namespace coursegen
