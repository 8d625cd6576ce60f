/*
 * Turns vertices and triangle indices into a Bullet triangle mesh and casts rays against it.
 * BuildShape checks the indices, then copies the scaled data into a shape that owns its storage,
 * because Bullet's mesh merely points at the arrays. RaycastShape is later handed that built
 * shape, lets Bullet's tree pick the triangles near the ray and tests them exactly in
 * NearestCrossing. Malformed or absent indices give an empty shape, which rays pass through.
 */
#include "engine/physics/mesh_collider.hpp"

#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/debug.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

namespace {

// The scaled vertices and the indices the Bullet mesh points into; a base
// of the shape so that they are made before it and outlive it.
struct MeshStorage {
  MeshStorage(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale)
      : indices(triangles) {
    coordinates.reserve(vertices.size() * 3);
    for (const Vector3& vertex : vertices) {
      const Vector3 scaled = Vector3::Scale(vertex, scale);
      coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
    }
    // The counts and strides describe the two vectors above: three ints per triangle and three
    // btScalars per vertex, so 6 indices make 2 triangles. Bullet keeps raw pointers into both, so
    // neither vector may grow or be reassigned afterwards.
    array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), coordinates.data(), static_cast<int>(3 * sizeof(btScalar)));
  }
  std::vector<int> indices;
  std::vector<btScalar> coordinates;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

class StoredMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  StoredMeshShape(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale)
      : MeshStorage(vertices, triangles, scale), btBvhTriangleMeshShape(array.get(), true) {}
};

// The nearest triangle crossing with 0 < t <= limit, both faces.
class NearestCrossing final : public btTriangleCallback {
 public:
  NearestCrossing(Vector3 origin, Vector3 direction, float limit)
      : origin_(origin), direction_(direction), limit_(limit) {}

  // Solves for the barycentric weights u and v of edge1 and edge2 and for the distance t along the
  // ray. With a = (0,0,0), b = (1,0,0), c = (0,1,0) and a ray from (0.25,0.25,-2) along +z, the
  // determinant is -1, u and v are 0.25 and t is 2. A determinant of 0 means a ray parallel to the
  // plane or a triangle without area.
  void processTriangle(btVector3* triangle, int, int) override {
    const Vector3 a = detail::FromBullet(triangle[0]);
    const Vector3 edge1 = detail::FromBullet(triangle[1]) - a;
    const Vector3 edge2 = detail::FromBullet(triangle[2]) - a;
    const Vector3 p = Vector3::Cross(direction_, edge2);
    const float determinant = Vector3::Dot(edge1, p);
    if (determinant == 0.0f) return;
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin_ - a;
    const float u = Vector3::Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return;
    const Vector3 q = Vector3::Cross(s, edge1);
    const float v = Vector3::Dot(direction_, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return;
    const float t = Vector3::Dot(edge2, q) * inverse;
    // The negated test also refuses a t that is NaN. found_ has to be asked before distance_,
    // whose initial 0 would otherwise beat the first crossing.
    if (!(t > 0.0f) || t > limit_ || (found_ && t >= distance_)) return;
    found_ = true;
    distance_ = t;
    Vector3 normal = Vector3::Cross(edge1, edge2).normalized();
    // The winding decides which way the cross product points, so it is turned to face against the
    // ray; in the example above (0,0,1) becomes (0,0,-1).
    if (Vector3::Dot(normal, direction_) > 0.0f) normal = normal * -1.0f;
    normal_ = normal;
  }

  bool found() const { return found_; }
  float distance() const { return distance_; }
  Vector3 normal() const { return normal_; }

 private:
  Vector3 origin_;
  Vector3 direction_;
  float limit_;
  bool found_ = false;
  float distance_ = 0.0f;
  Vector3 normal_;
};

}  // namespace

void MeshCollider::Describe(TypeBuilder<MeshCollider, Collider>& type) {
  type.Name("MeshCollider")
      .Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
  if (triangles.size() % 3 != 0) {
    Debug::LogError("MeshCollider on '" + name() + "': " + std::to_string(triangles.size()) +
                    " triangle indices is not a multiple of 3; the mesh is left empty");
    return std::make_unique<btEmptyShape>();
  }
  // Bullet reads vertices through these indices without a check of its own, so a single bad one
  // rejects the mesh. With 4 vertices, 3 passes while 4 and -1 fail.
  for (int index : triangles) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Debug::LogError("MeshCollider on '" + name() + "': triangle index " + std::to_string(index) +
                      " names no vertex; the mesh is left empty");
      return std::make_unique<btEmptyShape>();
    }
  }
  if (triangles.empty()) return std::make_unique<btEmptyShape>();
  return std::make_unique<StoredMeshShape>(vertices, triangles, scale);
}

// Moving a vertex while both counts stay the same leaves this key equal, so that alone causes no
// rebuild.
Collider::ShapeKey MeshCollider::shapeKey() const {
  return {static_cast<float>(vertices.size()), static_cast<float>(triangles.size())};
}

// A volume weighs a collider within its body, and canMove keeps this one out of bodies.
float MeshCollider::Volume(Vector3) const { return 0.0f; }

std::optional<Collider::ShapeHit> MeshCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                             float maxDistance, Vector3,
                                                             btCollisionShape& built) const {
  // BuildShape may have returned a btEmptyShape, for which the cast below would be invalid.
  if (built.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return std::nullopt;
  auto& mesh = static_cast<btBvhTriangleMeshShape&>(built);
  btVector3 low;
  btVector3 high;
  mesh.getAabb(btTransform::getIdentity(), low, high);
  // No triangle lies beyond the far side of the mesh's box.
  const Vector3 middle = detail::FromBullet((low + high) * 0.5f);
  // maxDistance may be infinite, but the ray's end point must be finite. From 10 units off the
  // middle of a box with diagonal 4, the reach is 15.
  const float reach = (origin - middle).magnitude() + detail::FromBullet(high - low).magnitude() + 1.0f;
  const float limit = std::fmin(maxDistance, reach);
  NearestCrossing crossing(origin, direction, limit);
  mesh.performRaycast(&crossing, detail::ToBullet(origin), detail::ToBullet(origin + direction * limit));
  if (!crossing.found()) return std::nullopt;
  return ShapeHit{crossing.distance(), crossing.normal()};
}

}  // namespace engine
