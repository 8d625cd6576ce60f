// The ribbon: its vertex pairs across each step, its triangles, its restart,
// and the steps that have no direction of their own.

#include "scenery/ribbon_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectVertices(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f);
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f);
  }
}

class RibbonMeshTest : public testing_support::EngineTest {
 protected:
  RibbonMeshTest() {
    RegisterSceneryTypes();
    WriteScene("s", R"({"objects": [{"id": "ribbon", "name": "ribbon", "components": [
        {"type": "MeshFilter"},
        {"type": "RibbonMesh", "fields": {"meshFilter": {"ref": "ribbon", "component": "MeshFilter"},
                                          "halfWidth": 0.5}}]}]})");
    Load("s");
    object = engine::GameObject::Find("ribbon");
    ribbon = object->GetComponent<RibbonMesh>();
  }
  engine::Mesh& Mesh() const { return *ribbon->meshFilter->mesh(); }

  engine::GameObject* object = nullptr;
  RibbonMesh* ribbon = nullptr;
};

// Along +z the left edge lies to -x; the first point is laid out as if the ribbon came from -z.
TEST_F(RibbonMeshTest, TwoTrianglesJoinEachPointToTheOneBefore) {
  ASSERT_NE(ribbon->meshFilter->mesh(), nullptr) << "Awake gives the filter an empty mesh";
  EXPECT_EQ(Mesh().vertexCount(), 0);

  ribbon->StartAt(Vector3(0, 0, 0));
  ExpectVertices(Mesh().vertices(), {{-0.5f, 0, 0}, {0.5f, 0, 0}});
  EXPECT_TRUE(Mesh().triangles().empty());

  ribbon->AddPoint(Vector3(0, 0, 1));
  ribbon->AddPoint(Vector3(0, 0, 2));
  ExpectVertices(Mesh().vertices(),
                 {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}, {-0.5f, 0, 2}, {0.5f, 0, 2}});
  EXPECT_EQ(Mesh().triangles(), (std::vector<int>{2, 1, 0, 3, 1, 2, 4, 3, 2, 5, 3, 4}));
  EXPECT_EQ(Mesh().normals(), std::vector<Vector3>(6, Vector3::up()));
  const Vector2 left(0.0f, 0.5f);
  const Vector2 right(1.0f, 0.5f);
  EXPECT_EQ(Mesh().uv(), (std::vector<Vector2>{left, right, left, right, left, right}));
  EXPECT_EQ(ribbon->pointCount(), 3);
}

// Only the horizontal part of a step turns the pair, at the point's height, so a climb narrows the strip;
// a step that goes nowhere keeps the last direction.
TEST_F(RibbonMeshTest, EachPairLiesFlatAcrossTheStepThatLedToIt) {
  ribbon->StartAt(Vector3(0, 0, 0));
  ribbon->AddPoint(Vector3(1, 0, 0));
  ribbon->AddPoint(Vector3(1, 0, 0));
  ribbon->AddPoint(Vector3(1, 1, 1));
  const float h = 0.5f / std::sqrt(2.0f);
  ExpectVertices(Mesh().vertices(), {{-0.5f, 0, 0},
                                     {0.5f, 0, 0},
                                     {1, 0, 0.5f},
                                     {1, 0, -0.5f},
                                     {1, 0, 0.5f},
                                     {1, 0, -0.5f},
                                     {1 - h, 1, 1},
                                     {1 + h, 1, 1}});
  EXPECT_EQ(Mesh().triangles().size(), 18u);
}

// A new ribbon starts across the step from the last point of the one before, even a step of length 0.
TEST_F(RibbonMeshTest, StartingAgainClearsTheMeshAndKeepsTheLastPoint) {
  ribbon->StartAt(Vector3(0, 0, 0));
  ribbon->AddPoint(Vector3(1, 0, 0));
  ribbon->StartAt(Vector3(1, 0, -2));
  ExpectVertices(Mesh().vertices(), {{1.5f, 0, -2}, {0.5f, 0, -2}});
  EXPECT_TRUE(Mesh().triangles().empty());
  EXPECT_EQ(ribbon->pointCount(), 1);
  ribbon->StartAt(Vector3(1, 0, -2));
  ExpectVertices(Mesh().vertices(), {{1.5f, 0, -2}, {0.5f, 0, -2}});
}

// Both answer messages; a point added to a ribbon never started starts it.
TEST_F(RibbonMeshTest, AddingAPointBeforeAnyStartStartsTheRibbon) {
  object->SendMessage("AddPoint", Vector3(0, 0, 0));
  ExpectVertices(Mesh().vertices(), {{-0.5f, 0, 0}, {0.5f, 0, 0}});
  EXPECT_TRUE(Mesh().triangles().empty());
  object->SendMessage("AddPoint", Vector3(0, 0, 1));
  EXPECT_EQ(Mesh().triangles(), (std::vector<int>{2, 1, 0, 3, 1, 2}));
  object->SendMessage("StartAt", Vector3(0, 0, 5));
  EXPECT_EQ(Mesh().vertexCount(), 2);
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
