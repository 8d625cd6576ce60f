/*
 * Grows a flat strip of triangles along a path, one pair of vertices per point. StartAt empties
 * the mesh and lays the first pair; AddPoint lays another and joins it to the one before. Both
 * read the mesh's arrays, extend them and write them back whole through ApplyMesh.
 */
#include "scenery/ribbon_mesh.hpp"

#include <memory>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/array_util.hpp"

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

void RibbonMesh::Describe(engine::TypeBuilder<RibbonMesh, engine::MonoBehaviour>& type) {
  type.Name("RibbonMesh")
      .Field("meshFilter", &RibbonMesh::meshFilter)
      .Field("halfWidth", &RibbonMesh::halfWidth)
      .Operation("StartAt", &RibbonMesh::StartAt)
      .Operation("AddPoint", &RibbonMesh::AddPoint);
}

// Supplies the mesh that TargetMesh demands; without it StartAt and AddPoint would throw.
void RibbonMesh::Awake() { meshFilter->set_mesh(std::make_unique<Mesh>()); }

void RibbonMesh::StartAt(Vector3 p) {
  Mesh& mesh = TargetMesh();
  mesh.Clear();
  pointCount_ = 0;
  ApplyMesh(mesh, AppendVertexPair(mesh, p));
}

void RibbonMesh::AddPoint(Vector3 p) {
  if (pointCount_ == 0) {
    StartAt(p);
    return;
  }
  Mesh& mesh = TargetMesh();
  Arrays arrays = AppendVertexPair(mesh, p);
  // AppendVertexPair has already counted the new point, so x is the new vertex total. For the
  // second point x is 4, giving triangles 2, 1, 0 and 3, 1, 2 between the old pair 0, 1 and the
  // new pair 2, 3.
  const int x = 2 * pointCount_;
  arrays.triangles = ArrayUtil::ConcatInt(arrays.triangles, {x - 2, x - 3, x - 4, x - 1, x - 3, x - 2});
  ApplyMesh(mesh, std::move(arrays));
}

Mesh& RibbonMesh::TargetMesh() const {
  Mesh* mesh = meshFilter->mesh();
  if (mesh == nullptr) throw engine::NullReferenceError("the ribbon's mesh filter holds no mesh");
  return *mesh;
}

RibbonMesh::Arrays RibbonMesh::AppendVertexPair(const Mesh& mesh, Vector3 p) {
  const Vector3 last = lastPoint_.value_or(p - Vector3::forward());
  const Vector3 step = p - last;
  const float length = step.magnitude();
  // A repeated point has no direction, so the previous one is kept and nothing is divided by zero.
  if (length > 0.0f) stepDirection_ = step / length;
  const Vector3 v = stepDirection_ * static_cast<float>(halfWidth);
  // The offset is the step turned a quarter in the ground plane: heading along +z with a half
  // width of 2, left is at x - 2 and right at x + 2.
  const Vector3 left(p.x - v.z, p.y, p.z + v.x);
  const Vector3 right(p.x + v.z, p.y, p.z - v.x);
  lastPoint_ = p;
  ++pointCount_;
  return {ArrayUtil::ConcatVector3(mesh.vertices(), {left, right}),
          ArrayUtil::ConcatVector3(mesh.normals(), {Vector3::up(), Vector3::up()}),
          ArrayUtil::ConcatVector2(mesh.uv(), {Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f)}), mesh.triangles()};
}

void RibbonMesh::ApplyMesh(Mesh& mesh, Arrays arrays) {
  // Vertices go in before the triangles that index them.
  mesh.Clear();
  mesh.set_vertices(std::move(arrays.vertices));
  mesh.set_normals(std::move(arrays.normals));
  mesh.set_uv(std::move(arrays.uv));
  mesh.set_triangles(std::move(arrays.triangles));
}
