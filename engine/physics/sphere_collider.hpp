#pragma once
// A ball around its centre; its radius grows with the largest scale axis.

#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider, Collider>& type);

  Vector3 center = Vector3::zero();
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeKey shapeKey() const override;
  Vector3 shapeCenter() const override { return center; }
  float Volume(Vector3 scale) const override;
  std::optional<ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance, Vector3 scale,
                                       btCollisionShape& built) const override;

 private:
  float ScaledRadius(Vector3 scale) const;
};

}  // namespace engine
