#pragma once
// A box of the given size around its centre, in the object's own axes.

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider, Collider>& type);

  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::one();

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeKey shapeKey() const override;
  Vector3 shapeCenter() const override { return center; }
  float Volume(Vector3 scale) const override;
  std::optional<ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance, Vector3 scale,
                                       btCollisionShape& built) const override;

 private:
  Vector3 HalfExtents(Vector3 scale) const;
};

}  // namespace engine
