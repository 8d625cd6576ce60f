#pragma once
// One point where two colliders touch, as seen by one of them.

#include "engine/math/vector3.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;
  // Points from the other collider towards this one.
  Vector3 normal;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
  // Negative while the two overlap.
  float separation = 0.0f;
};

}  // namespace engine
