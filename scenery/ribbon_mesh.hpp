#pragma once
// Grows a flat strip of triangles along the points it is given, in the mesh
// of its mesh filter (in that object's space). Point k owns vertex 2k, its
// left edge, and 2k + 1, its right edge, each halfWidth across the step that
// led to it and at the point's height; every vertex faces up, with uv
// (0, 0.5) on the left and (1, 0.5) on the right. The first point ever
// appended is laid out as if the strip came along +z; a new strip starts
// across the step from the last point of the one before. A point that does
// not move from the last keeps the last step's direction.
//
// StartAt and AddPoint answer messages by name (with a Vector3).

#include <optional>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class RibbonMesh : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<RibbonMesh, engine::MonoBehaviour>& type);

  // Gives the mesh filter a new, empty mesh.
  void Awake() override;

  // Clears the mesh and starts a strip at p: two vertices, no triangle.
  void StartAt(engine::Vector3 p);
  // Extends the strip to p with two triangles; before any StartAt it starts
  // the strip there instead.
  void AddPoint(engine::Vector3 p);
  // Points since the last StartAt.
  int pointCount() const { return pointCount_; }

  engine::Ref<engine::MeshFilter> meshFilter;
  double halfWidth = 0.0;

 private:
  // Working copies of the mesh's arrays.
  struct Arrays {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
  };

  engine::Mesh& TargetMesh() const;
  // The mesh's arrays with p's vertex pair added; counts p as appended.
  Arrays AppendVertexPair(const engine::Mesh& mesh, engine::Vector3 p);
  static void ApplyMesh(engine::Mesh& mesh, Arrays arrays);

  int pointCount_ = 0;
  std::optional<engine::Vector3> lastPoint_;
  // The unit direction of the last step that moved.
  engine::Vector3 stepDirection_ = engine::Vector3::forward();
};
