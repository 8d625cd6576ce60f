/*
 * Reduces both shapes to one quadratic in the distance along the ray. The cylinder first drops the
 * parts along its axis, which leaves a circle test, and EnteringRoot then picks the nearer root.
 */
#include "engine/physics/ray_crossing.hpp"

#include <cmath>

namespace engine::detail {

namespace {

// The smaller root of a t^2 + 2 b t + c = 0 when the ray starts outside
// (c > 0) and comes closer (b < 0).
std::optional<float> EnteringRoot(float a, float b, float c) {
  // A ray parallel to the cylinder's axis gives a = 0, which must not reach the division below.
  if (!(c > 0.0f) || !(a > 0.0f) || b >= 0.0f) return std::nullopt;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  // Aimed at a ball of radius 1 from 3 away: a = 1, b = -3, c = 8, discriminant 1, t = 2.
  const float t = (-b - std::sqrt(discriminant)) / a;
  if (!(t > 0.0f)) return std::nullopt;
  return t;
}

}  // namespace

std::optional<float> RayEntersSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
  const Vector3 offset = origin - center;
  return EnteringRoot(Vector3::Dot(direction, direction), Vector3::Dot(offset, direction),
                      Vector3::Dot(offset, offset) - radius * radius);
}

std::optional<float> RayEntersCylinder(Vector3 origin, Vector3 direction, Vector3 base, Vector3 axis,
                                       float radius) {
  const Vector3 offset = origin - base;
  const Vector3 o = offset - axis * Vector3::Dot(offset, axis);
  const Vector3 d = direction - axis * Vector3::Dot(direction, axis);
  return EnteringRoot(Vector3::Dot(d, d), Vector3::Dot(o, d), Vector3::Dot(o, o) - radius * radius);
}

}  // namespace engine::detail
