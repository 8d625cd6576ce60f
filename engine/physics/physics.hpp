#pragma once
// The physics of the running scene: ray casts against its active colliders,
// pairs of colliders that never touch, and the gravity.
//
// Layer masks have one bit per layer (GameObject::layer, 0..31); a collider
// is seen when its object's layer bit is set.

#include <limits>
#include <vector>

#include "engine/math/ray.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;

class Physics {
 public:
  // Every layer but layer 2, the one that rays ignore.
  static constexpr int kDefaultRaycastLayers = -5;
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void set_gravity(Vector3 value);

  // One hit per collider met by the ray with 0 < t <= distance, triggers
  // included, sorted by descending distance (walk it from the end to meet the
  // nearest first; equal distances in the order the colliders joined). A ray
  // without direction or length meets nothing, and neither does a ray that
  // starts inside a collider meet that collider.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float distance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  // The nearest of those hits.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float distance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float distance = kInfinity, int layerMask = kDefaultRaycastLayers);

  // The two colliders pass through each other and report no contact or
  // trigger until this is undone; it lasts across deactivation. For
  // colliders of one body with several, the whole bodies are concerned.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(Collider& a, Collider& b);
};

}  // namespace engine
