#include "engine/math/vector2.hpp"

#include <cmath>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/math/debug_text.hpp"

namespace engine {
namespace {

float Vector2::*Vector2Coordinate(int index) {
  switch (index) {
    case 0:
      return &Vector2::x;
    case 1:
      return &Vector2::y;
    default:
      throw IndexError("Vector2 index " + std::to_string(index) + " is outside 0..1");
  }
}

}  // namespace

float& Vector2::operator[](int index) { return this->*Vector2Coordinate(index); }
float Vector2::operator[](int index) const { return this->*Vector2Coordinate(index); }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  const float length = magnitude();
  // The squares of components beyond about 1e19 overflow; scaled down first, such a vector still has a
  // direction.
  if (std::isinf(length)) return (*this / Mathf::Max(std::fabs(x), std::fabs(y))).normalized();
  return length > detail::kShortestDirection ? *this / length : zero();
}

void Vector2::Normalize() { *this = normalized(); }

std::string Vector2::ToString() const { return detail::FormatComponents({x, y}); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) {
  // atan2 of sine and cosine stays accurate for nearly parallel vectors, where acos of the cosine does not.
  const Vector2 a = from.normalized();
  const Vector2 b = to.normalized();
  return std::atan2(std::fabs(a.x * b.y - a.y * b.x), Dot(a, b)) * Mathf::Rad2Deg;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 toTarget = target - current;
  const float distance = toTarget.magnitude();
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Vector2::Project(Vector2 vector, Vector2 onNormal) {
  if (onNormal.magnitude() <= detail::kShortestDirection) return zero();
  return onNormal * (Dot(vector, onNormal) / onNormal.sqrMagnitude());
}

}  // namespace engine
