#pragma once
// One collider met by a ray: where, with which surface normal, and how far
// along the ray.

#include "engine/math/vector3.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Collider;

struct RaycastHit {
  // A handle, so a hit list survives handlers that destroy what was hit.
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

}  // namespace engine
