/*
 * Gives the collider base a sphere's shape, volume and ray test. All three take their size from
 * ScaledRadius, so the Bullet shape and the exact ray test agree at every scale.
 */
#include "engine/physics/sphere_collider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/ray_crossing.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider, Collider>& type) {
  type.Name("SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

// A sphere cannot stretch, so the largest absolute axis wins: radius 0.5 at scale (1, -3, 2) gives
// 1.5. A negative radius counts as positive.
float SphereCollider::ScaledRadius(Vector3 scale) const {
  const Vector3 s = detail::AbsoluteScale(scale);
  return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

// Holds the unscaled values; a field that affects the shape but is left out here would not show up
// as a change.
Collider::ShapeKey SphereCollider::shapeKey() const { return {center.x, center.y, center.z, radius}; }

float SphereCollider::Volume(Vector3 scale) const {
  const float r = ScaledRadius(scale);
  return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

std::optional<Collider::ShapeHit> SphereCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                               float maxDistance, Vector3 scale,
                                                               btCollisionShape&) const {
  const float r = ScaledRadius(scale);
  // The sphere is tested around zero, so origin must be relative to its centre. The hit point is
  // then also the outward direction: from (0, 0, -3) along +z with radius 1, t = 2 and the normal
  // is (0, 0, -1).
  const std::optional<float> t = detail::RayEntersSphere(origin, direction, Vector3::zero(), r);
  if (!t || *t > maxDistance) return std::nullopt;
  return ShapeHit{*t, (origin + direction * *t).normalized()};
}

}  // namespace engine
