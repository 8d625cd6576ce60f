/*
 * Gives a box collider its Bullet shape, volume and ray test, all measured from the same scaled
 * half extents. The ray test works those out itself and does not consult the Bullet shape.
 */
#include "engine/physics/box_collider.hpp"

#include <algorithm>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider, Collider>& type) {
  type.Name("BoxCollider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

// Signs are dropped, so a negative size or a mirroring scale gives the same box.
Vector3 BoxCollider::HalfExtents(Vector3 scale) const {
  return Vector3::Scale(detail::AbsoluteScale(size), detail::AbsoluteScale(scale)) * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
  const Vector3 half = HalfExtents(scale);
  auto shape = std::make_unique<btBoxShape>(detail::ToBullet(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  const float thinnest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at 0.04.
  shape->setMargin(std::min(0.04f, thinnest * 0.2f));
  return shape;
}

Collider::ShapeKey BoxCollider::shapeKey() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z};
}

float BoxCollider::Volume(Vector3 scale) const {
  const Vector3 half = HalfExtents(scale);
  return 8.0f * half.x * half.y * half.z;
}

// Intersects the ray with three pairs of parallel planes, with origin relative to the box's
// centre. For half extents of 1, origin (-5, 0, 0) and direction (1, 0, 0), x gives enter 4 and
// exit 6, and the normal is (-1, 0, 0).
std::optional<Collider::ShapeHit> BoxCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                            float maxDistance, Vector3 scale,
                                                            btCollisionShape&) const {
  const Vector3 half = HalfExtents(scale);
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = direction[axis];
    const float h = half[axis];
    // A ray parallel to these faces never crosses them, and dividing by zero could give NaN for an
    // origin on a face.
    if (d == 0.0f) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    float near = (-h - o) / d;
    float far = (h - o) / d;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      // The last pair of planes entered holds the face that is hit.
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  // Starting inside (or on the surface) is no crossing.
  if (enterAxis < 0 || enter > exit || !(enter > 0.0f) || enter > maxDistance) return std::nullopt;
  Vector3 normal;
  normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return ShapeHit{enter, normal};
}

}  // namespace engine
