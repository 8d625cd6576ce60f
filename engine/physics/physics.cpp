/*
 * Forwards the static physics calls to the PhysicsWorld of the current engine, looked up anew on
 * each call. The Raycast overloads are built on RaycastAll, so they share its rules on layers,
 * triggers and ray starts.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine {

Vector3 Physics::gravity() { return detail::PhysicsWorld::Current().gravity(); }

void Physics::set_gravity(Vector3 value) { detail::PhysicsWorld::Current().set_gravity(value); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float distance, int layerMask) {
  return detail::PhysicsWorld::Current().RaycastAll(ray, distance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), distance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float distance, int layerMask) {
  const std::vector<RaycastHit> hits = RaycastAll(ray, distance, layerMask);
  if (hits.empty()) return false;
  // Hits come sorted by descending distance, so the last is the nearest: 9, 4, 2 yields 2. On a
  // miss, hit keeps its previous contents.
  hit = hits.back();
  return true;
}

bool Physics::Raycast(const Ray& ray, float distance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, distance, layerMask);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  detail::PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
  return detail::PhysicsWorld::Current().IsIgnored(a, b);
}

}  // namespace engine
