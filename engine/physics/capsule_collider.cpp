/*
 * Gives a capsule collider its Bullet shape, volume and ray test. All three start from Measure,
 * which reduces the fields and the scale to an axis, a radius and half the distance between the
 * end centres.
 */
#include "engine/physics/capsule_collider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/ray_crossing.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider, Collider>& type) {
  type.Name("CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// With radius 0.5, height 2, direction 1 and scale (1, 2, 3), the radius becomes 1.5 and the
// length 4, leaving a half segment of 0.5. A capsule shorter than its two ends becomes a ball, as
// the half segment stops at 0.
CapsuleCollider::Dimensions CapsuleCollider::Measure(Vector3 scale) const {
  const int axis = std::clamp(direction, 0, 2);
  const Vector3 s = detail::AbsoluteScale(scale);
  // The radius grows with the larger of the two cross axes.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::fabs(radius) * across;
  const float length = std::fabs(height) * s[axis];
  return {axis, r, std::max(0.0f, length * 0.5f - r)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  const Dimensions d = Measure(scale);
  // Bullet's capsule height excludes the round ends: radius 0.5 and height 2 give 1 here.
  const float cylinder = d.halfSegment * 2.0f;
  switch (d.axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(d.radius, cylinder);
  }
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

float CapsuleCollider::Volume(Vector3 scale) const {
  const Dimensions d = Measure(scale);
  const float pi = 3.14159265f;
  // A cylinder plus two half balls, which together make one whole ball.
  return pi * d.radius * d.radius * (d.halfSegment * 2.0f + 4.0f / 3.0f * d.radius);
}

std::optional<Collider::ShapeHit> CapsuleCollider::RaycastShape(Vector3 origin, Vector3 ray,
                                                                float maxDistance, Vector3 scale,
                                                                btCollisionShape&) const {
  const Dimensions d = Measure(scale);
  Vector3 axis;
  axis[d.axis] = 1.0f;
  auto nearestOnSegment = [&](Vector3 point) {
    return axis * std::clamp(Vector3::Dot(point, axis), -d.halfSegment, d.halfSegment);
  };
  // A ray that starts inside or on the surface reports no hit, as with the box.
  if ((origin - nearestOnSegment(origin)).sqrMagnitude() <= d.radius * d.radius) return std::nullopt;

  std::optional<float> first;
  auto consider = [&first](std::optional<float> t) {
    if (t && (!first || *t < *first)) first = t;
  };
  const std::optional<float> side = detail::RayEntersCylinder(origin, ray, Vector3::zero(), axis, d.radius);
  // The cylinder test knows no ends, so a crossing beyond the segment is dropped and left to the
  // end balls.
  if (side && std::fabs(Vector3::Dot(origin + ray * *side, axis)) <= d.halfSegment) consider(side);
  // Whole balls will do: the parts of them inside the capsule are entered later than its surface,
  // and the smallest distance wins.
  consider(detail::RayEntersSphere(origin, ray, axis * d.halfSegment, d.radius));
  consider(detail::RayEntersSphere(origin, ray, axis * -d.halfSegment, d.radius));
  if (!first || *first > maxDistance) return std::nullopt;
  const Vector3 point = origin + ray * *first;
  // The normal points away from the nearest point of the segment: square to the axis on the side,
  // away from the ball's centre on the ends.
  return ShapeHit{*first, (point - nearestOnSegment(point)).normalized()};
}

}  // namespace engine
