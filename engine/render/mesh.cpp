/*
 * Keeps vertex data and triangle indices consistent on the CPU side and releases the GPU buffers.
 * The setters check their input before storing it, so a rejected call leaves the mesh as it was.
 * Vertices come first when filling a mesh, because attributes and triangles are checked against
 * their count. Each accepted change raises version_, which lets a holder of an older number notice
 * that the data moved on.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/errors.hpp"
#include "engine/render/graphics_context.hpp"

namespace engine {

namespace {

// Adds a quad from four corners in counter-clockwise order seen from its front.
void AddFace(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
             std::vector<int>& triangles, const Vector3 (&corners)[4], const Vector3& normal) {
  // Indices count from the vertices already present: a second face starts at 4 and adds 4, 5, 6,
  // 4, 6, 7.
  const int first = static_cast<int>(vertices.size());
  const Vector2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    vertices.push_back(corners[i]);
    normals.push_back(normal);
    uv.push_back(uvs[i]);
  }
  for (int index : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + index);
}

}  // namespace

Mesh::~Mesh() {
  // GL names mean nothing without a context. The zero tests below skip objects that were not
  // created.
  if (!detail::HasGraphicsContext()) return;
  if (gpu_.vertexArray != 0) glDeleteVertexArrays(1, &gpu_.vertexArray);
  if (gpu_.vertexBuffer != 0) glDeleteBuffers(1, &gpu_.vertexBuffer);
  if (gpu_.indexBuffer != 0) glDeleteBuffers(1, &gpu_.indexBuffer);
}

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  const float h = 0.5f;
  auto mesh = std::make_unique<Mesh>();
  // Quad and Cube have sides of 1 and Plane has sides of 10, all centred on the origin. The cube's
  // faces share no vertices, since each corner needs a different normal per face: 24 vertices and
  // 36 indices.
  switch (type) {
    case PrimitiveType::Quad:
      AddFace(vertices, normals, uv, triangles, {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}, {0, 0, -1});
      mesh->set_name("Quad");
      break;
    case PrimitiveType::Plane: {
      const float s = 5.0f;
      // These corners go round in another order than the quad's, so the coordinates AddFace
      // assigns would lie turned. The second corner, at z = 5, would get (1, 0) but needs (0, 1).
      AddFace(vertices, normals, uv, triangles, {{-s, 0, -s}, {-s, 0, s}, {s, 0, s}, {s, 0, -s}}, {0, 1, 0});
      // uv runs with x and z, the texture upright when seen from above.
      uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      mesh->set_name("Plane");
      break;
    }
    case PrimitiveType::Cube:
      AddFace(vertices, normals, uv, triangles, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}},
              {0, 0, -1});
      AddFace(vertices, normals, uv, triangles, {{h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}}, {0, 0, 1});
      AddFace(vertices, normals, uv, triangles, {{-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}},
              {-1, 0, 0});
      AddFace(vertices, normals, uv, triangles, {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}}, {1, 0, 0});
      AddFace(vertices, normals, uv, triangles, {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, 0});
      AddFace(vertices, normals, uv, triangles, {{-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}},
              {0, -1, 0});
      mesh->set_name("Cube");
      break;
  }
  // Stored directly, without the setters' checks, as AddFace adds matching counts and valid
  // indices.
  mesh->vertices_ = std::move(vertices);
  mesh->normals_ = std::move(normals);
  mesh->uv_ = std::move(uv);
  mesh->triangles_ = std::move(triangles);
  return mesh;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  ++version_;
}

void Mesh::set_vertices(std::vector<Vector3> vertices) {
  const int count = static_cast<int>(vertices.size());
  // Shrinking below an index in use is refused: with triangles naming vertex 3, three vertices are
  // too few. Call Clear or set smaller triangles first.
  if (std::any_of(triangles_.begin(), triangles_.end(), [count](int index) { return index >= count; })) {
    throw ArgumentError("the mesh's triangles name vertices beyond the " + std::to_string(count) + " given");
  }
  vertices_ = std::move(vertices);
  // Attributes of another length no longer match and are dropped. With the same count they stay,
  // so moving vertices keeps the old normals until new ones are set.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  ++version_;
}

template <class T>
void Mesh::SetAttribute(std::vector<T>& attribute, std::vector<T> values, const char* what) {
  // An empty list is allowed and removes the attribute.
  if (!values.empty() && values.size() != vertices_.size()) {
    throw ArgumentError(std::string("a mesh of ") + std::to_string(vertices_.size()) +
                        " vertices needs as many " + what + ", not " + std::to_string(values.size()));
  }
  attribute = std::move(values);
  ++version_;
}

void Mesh::set_normals(std::vector<Vector3> normals) {
  SetAttribute(normals_, std::move(normals), "normals");
}
void Mesh::set_uv(std::vector<Vector2> uv) { SetAttribute(uv_, std::move(uv), "texture coordinates"); }
void Mesh::set_colors(std::vector<Color> colors) { SetAttribute(colors_, std::move(colors), "colours"); }

void Mesh::set_triangles(std::vector<int> triangles) {
  // An empty list passes and leaves a mesh without triangles.
  if (triangles.size() % 3 != 0) {
    throw ArgumentError("triangles need three indices each, not " + std::to_string(triangles.size()) +
                        " in all");
  }
  const int count = vertexCount();
  for (int index : triangles) {
    // This range check is what lets set_vertices test only the upper bound later.
    if (index < 0 || index >= count) {
      throw ArgumentError("triangle index " + std::to_string(index) + " is outside the mesh's " +
                          std::to_string(count) + " vertices");
    }
  }
  triangles_ = std::move(triangles);
  ++version_;
}

}  // namespace engine
