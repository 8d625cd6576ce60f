#include "engine/math/vector3.hpp"

#include <cmath>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/math/debug_text.hpp"

namespace engine {
namespace {

float Vector3::*Vector3Coordinate(int index) {
  switch (index) {
    case 0:
      return &Vector3::x;
    case 1:
      return &Vector3::y;
    case 2:
      return &Vector3::z;
    default:
      throw IndexError("Vector3 index " + std::to_string(index) + " is outside 0..2");
  }
}

}  // namespace

float& Vector3::operator[](int index) { return this->*Vector3Coordinate(index); }
float Vector3::operator[](int index) const { return this->*Vector3Coordinate(index); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  const float length = magnitude();
  // The squares of components beyond about 1e19 overflow; scaled down first, such a vector still has a
  // direction.
  if (std::isinf(length)) {
    return (*this / Mathf::Max(std::fabs(x), Mathf::Max(std::fabs(y), std::fabs(z)))).normalized();
  }
  return length > detail::kShortestDirection ? *this / length : zero();
}

void Vector3::Normalize() { *this = normalized(); }

std::string Vector3::ToString() const { return detail::FormatComponents({x, y, z}); }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  // atan2 of sine and cosine stays accurate for nearly parallel vectors, where acos of the cosine does not.
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  return std::atan2(Cross(a, b).magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float distance = toTarget.magnitude();
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  if (onNormal.magnitude() <= detail::kShortestDirection) return zero();
  return onNormal * (Dot(vector, onNormal) / onNormal.sqrMagnitude());
}

}  // namespace engine
