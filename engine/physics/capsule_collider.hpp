#pragma once
// A capsule around its centre: a cylinder with half-ball ends, lying along
// one of the object's axes. height is the whole length, ends included.

#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider, Collider>& type);

  Vector3 center = Vector3::zero();
  float radius = 0.5f;
  float height = 2.0f;
  // The axis it lies along: 0 x, 1 y, 2 z.
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeKey shapeKey() const override;
  Vector3 shapeCenter() const override { return center; }
  float Volume(Vector3 scale) const override;
  std::optional<ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance, Vector3 scale,
                                       btCollisionShape& built) const override;

 private:
  struct Dimensions {
    int axis;
    float radius;
    float halfSegment;  // half the length of the axis between the end centres
  };
  Dimensions Measure(Vector3 scale) const;
};

}  // namespace engine
