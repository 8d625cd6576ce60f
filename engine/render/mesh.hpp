#pragma once
// Triangles with per-vertex positions and optional normals, texture
// coordinates and colours. The getters return copies and the setters replace
// the data, so a mesh is rebuilt in the order Clear, vertices, normals, uv,
// colours, triangles. The renderer draws every mesh whose object is in a
// camera's culling mask (no bounds test), so bounds never go stale.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/object.hpp"

namespace engine {

enum class PrimitiveType { Quad, Cube, Plane };

class Mesh final : public Object {
 public:
  Mesh() = default;
  ~Mesh() override;

  // A unit quad in the x-y plane facing -z, a unit cube, or a 10 x 10 plane in
  // the x-z plane facing up; uv 0..1 across each face.
  static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);

  void Clear();
  std::vector<Vector3> vertices() const { return vertices_; }
  // Normals, uv and colours of another length are dropped; triangles that
  // name a vertex beyond the new count are an ArgumentError (nothing changes).
  void set_vertices(std::vector<Vector3> vertices);
  std::vector<Vector3> normals() const { return normals_; }
  std::vector<Vector2> uv() const { return uv_; }
  std::vector<Color> colors() const { return colors_; }
  // Empty, or one per vertex (ArgumentError otherwise).
  void set_normals(std::vector<Vector3> normals);
  void set_uv(std::vector<Vector2> uv);
  void set_colors(std::vector<Color> colors);
  std::vector<int> triangles() const { return triangles_; }
  // Three indices a triangle, each naming a vertex (ArgumentError otherwise).
  void set_triangles(std::vector<int> triangles);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Grows with every change, so a GPU copy can tell it is stale.
  std::uint64_t version() const { return version_; }
  // The GPU copy's GL names, kept here so they go with the mesh.
  struct GpuCopy {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    std::uint64_t version = 0;
    int indexCount = 0;
  };
  GpuCopy& gpuCopy() { return gpu_; }

 private:
  template <class T>
  void SetAttribute(std::vector<T>& attribute, std::vector<T> values, const char* what);

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  std::uint64_t version_ = 1;
  GpuCopy gpu_;
};

}  // namespace engine
