#pragma once
// A half-line from origin along a unit direction, as cast into the scene.

#include "engine/math/vector3.hpp"

namespace engine {

class Ray {
 public:
  constexpr Ray() = default;
  // The direction is stored normalised, so distances along the ray are world distances; a direction too
  // short to normalise is stored as zero.
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  const Vector3& origin() const { return origin_; }
  const Vector3& direction() const { return direction_; }
  void SetOrigin(Vector3 origin) { origin_ = origin; }
  void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

  friend bool operator==(const Ray& a, const Ray& b) = default;

 private:
  Vector3 origin_;
  Vector3 direction_;
};

}  // namespace engine
