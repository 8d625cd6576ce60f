/*
 * Checks the rules that keep a mesh's arrays consistent with each other: triangles may name only
 * existing vertices, and per-vertex attributes must match the vertex count. Each test fills a mesh
 * through its setters and reads the arrays back, with no window or engine needed.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "engine/render/mesh.hpp"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// Vertices go first because the later arrays are checked against them: one normal and one uv per
// vertex, and indices below the vertex count.
TEST(MeshTest, RebuildingInTheUsualOrderKeepsEveryArray) {
  Mesh mesh;
  mesh.Clear();
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh.set_uv({{0, 0}, {1, 0}, {0, 1}});
  mesh.set_triangles({0, 1, 2});
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.normals().size(), 3u);
  EXPECT_EQ(mesh.uv()[1], Vector2(1, 0));
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
}

TEST(MeshTest, BadArraysAreRejectedAndChangeNothing) {
  Mesh mesh;
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.set_triangles({0, 1, 2});
  // Taken after the valid calls, so an equal version at the end shows that none of the rejected
  // calls counted as a change. The triangle lists fail for a length that is not a multiple of 3,
  // an index past the last vertex (2), and a negative index.
  const auto version = mesh.version();
  EXPECT_THROW(mesh.set_triangles({0, 1}), engine::ArgumentError);
  EXPECT_THROW(mesh.set_triangles({0, 1, 3}), engine::ArgumentError);
  EXPECT_THROW(mesh.set_triangles({0, -1, 2}), engine::ArgumentError);
  EXPECT_THROW(mesh.set_uv({{0, 0}}), engine::ArgumentError);
  EXPECT_THROW(mesh.set_vertices({{0, 0, 0}}), engine::ArgumentError) << "the triangles name vertex 2";
  EXPECT_EQ(mesh.version(), version);
  EXPECT_EQ(mesh.triangles().size(), 3u);
  EXPECT_EQ(mesh.vertexCount(), 3);
}

TEST(MeshTest, NewVerticesDropAttributesOfAnotherLength) {
  Mesh mesh;
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.set_uv({{0, 0}, {1, 0}, {0, 1}});
  // Going from 3 to 4 vertices leaves 3 uvs that no longer fit, so they are dropped rather than
  // rejected.
  mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_EQ(mesh.vertexCount(), 4);
}

TEST(MeshTest, PrimitivesHaveTheirSizes) {
  struct Case {
    engine::PrimitiveType type;
    int vertices;
    std::size_t indices;
    float extent;
  };
  // A cube has 4 vertices for each of its 6 faces, 24 in all, and 6 * 2 triangles * 3 = 36
  // indices. The extent is half the side, so a plane is 10 units wide.
  for (const Case& c :
       {Case{engine::PrimitiveType::Quad, 4, 6, 0.5f}, Case{engine::PrimitiveType::Cube, 24, 36, 0.5f},
        Case{engine::PrimitiveType::Plane, 4, 6, 5.0f}}) {
    auto mesh = Mesh::CreatePrimitive(c.type);
    EXPECT_EQ(mesh->vertexCount(), c.vertices);
    EXPECT_EQ(mesh->triangles().size(), c.indices);
    EXPECT_EQ(mesh->uv().size(), static_cast<std::size_t>(c.vertices));
    float largest = 0.0f;
    for (const Vector3& v : mesh->vertices()) largest = std::max({largest, v.x, v.y, v.z});
    EXPECT_EQ(largest, c.extent);
  }
}

}  // namespace
