#pragma once
// What OnCollisionEnter tells one of two colliders that began to touch:
// everything in it describes the other side.

#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/physics/contact_point.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class Collision {
 public:
  // This body's velocity minus the other's, both as they entered the step,
  // before the contact was resolved (a static collider moves at zero).
  Vector3 relativeVelocity;
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  // Null when the other collider is static.
  Ref<Rigidbody> rigidbody;
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
