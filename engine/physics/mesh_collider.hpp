#pragma once
// A static surface of triangles (ground, walls): vertices in the object's own
// axes and three vertex indices per triangle. It never moves with a body. The
// mesh is read when the collider joins the scene and when its scale or its
// counts of vertices and indices change.

#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class MeshCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<MeshCollider, Collider>& type);

  std::vector<Vector3> vertices;
  std::vector<int> triangles;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeKey shapeKey() const override;
  float Volume(Vector3 scale) const override;
  bool canMove() const override { return false; }
  std::optional<ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance, Vector3 scale,
                                       btCollisionShape& built) const override;
};

}  // namespace engine
