// Ray casts: which colliders a ray meets, in which order, and where.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

// Along the x axis from the origin: near box (faces at 2.5 and 3.5), a
// trigger (4.5), an inactive box (3.5), a box on layer 2 (5.5), a ball on
// layer 3 (7), a capsule (9.5) and a wall of two triangles (12) whose shared
// edge the axis crosses. Off the axis, along z: a box turned by 45 degrees
// and scaled by 2, its corner towards the origin at 5 - sqrt(2).
const char* kRange = R"(
  {"id": "near", "name": "near", "transform": {"position": [3, 0, 0]}, "components": [{"type": "BoxCollider"}]},
  {"id": "trigger", "name": "trigger", "transform": {"position": [5, 0, 0]},
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
  {"id": "hidden", "name": "hidden", "active": false, "transform": {"position": [4, 0, 0]},
   "components": [{"type": "BoxCollider"}]},
  {"id": "ignored", "name": "ignored", "layer": 2, "transform": {"position": [6, 0, 0]},
   "components": [{"type": "BoxCollider"}]},
  {"id": "ball", "name": "ball", "layer": 3, "transform": {"position": [7, 0, 0]},
   "components": [{"type": "SphereCollider", "fields": {"center": [1, 0, 0], "radius": 1}}]},
  {"id": "capsule", "name": "capsule", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3}}]},
  {"id": "wall", "name": "wall", "components": [{"type": "MeshCollider", "fields": {
     "vertices": [[12, -1, -1], [12, 1, -1], [12, 1, 1], [12, -1, 1]], "triangles": [0, 1, 2, 0, 2, 3]}}]},
  {"id": "turned", "name": "turned", "transform": {"position": [0, 0, 5], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
   "components": [{"type": "BoxCollider"}]}
)";

// One ray and the names it must meet. An empty expected list means the ray hits nothing.
struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float distance;
  int mask;
  std::vector<std::string> expected;  // in the returned order
};

// Keeps order and duplicates, so a collider reported twice would show up twice and fail the
// comparison.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) names.push_back(hit.collider->name());
  return names;
}

class RaycastTest : public PhysicsTest {
 protected:
  // The base constructor has already registered the types when this body runs, so the range can be
  // loaded here.
  RaycastTest() { LoadObjects(kRange); }
};

TEST_F(RaycastTest, RaycastAllMeetsEachActiveColliderOnceFarthestFirst) {
  const Vector3 x(1.0f, 0.0f, 0.0f);
  // A start inside or on a collider leaves that collider out: x = 8 is the ball's centre (7 + 1),
  // so only capsule and wall remain. The capsule spans y from -1.5 to 1.5, so a start at y = 0.9
  // is inside it and a ray at y = 1.6 passes over it. The backwards ray goes from 20 down to 4: it
  // meets the trigger's far face at 5.5 but stops short of the near box at 3.5. The default mask
  // drops layer 2 yet keeps triggers, while -1 has every bit set.
  const std::vector<RayCase> cases = {
      {"default mask",
       {},
       x,
       20.0f,
       Physics::kDefaultRaycastLayers,
       {"wall", "capsule", "ball", "trigger", "near"}},
      {"every layer", {}, x, 20.0f, -1, {"wall", "capsule", "ball", "ignored", "trigger", "near"}},
      {"one layer", {}, x, 20.0f, 1 << 3, {"ball"}},
      {"unbounded", {}, x, Physics::kInfinity, -1, {"wall", "capsule", "ball", "ignored", "trigger", "near"}},
      {"ends exactly on a face", {}, x, 2.5f, -1, {"near"}},
      {"ends just before a face", {}, x, 2.4999f, -1, {}},
      {"starts inside a box",
       {3.0f, 0.0f, 0.0f},
       x,
       20.0f,
       -1,
       {"wall", "capsule", "ball", "ignored", "trigger"}},
      {"starts on a face",
       {2.5f, 0.0f, 0.0f},
       x,
       20.0f,
       -1,
       {"wall", "capsule", "ball", "ignored", "trigger"}},
      {"starts inside a ball", {8.0f, 0.0f, 0.0f}, x, 20.0f, -1, {"wall", "capsule"}},
      {"starts inside a capsule", {10.0f, 0.9f, 0.0f}, x, 20.0f, -1, {"wall"}},
      {"backwards",
       {20.0f, 0.0f, 0.0f},
       x * -1.0f,
       16.0f,
       -1,
       {"trigger", "ignored", "ball", "capsule", "wall"}},
      {"no length", {}, x, 0.0f, -1, {}},
      {"negative length", {}, x, -3.0f, -1, {}},
      {"no direction", {}, Vector3::zero(), 20.0f, -1, {}},
      {"passing beside", {0.0f, 1.6f, 0.0f}, x, 20.0f, -1, {}},
      {"turned and scaled box", {}, {0.0f, 0.0f, 1.0f}, 20.0f, -1, {"turned"}},
  };
  for (const RayCase& c : cases) {
    // Names the failing row, since all rows share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(Physics::RaycastAll(c.origin, c.direction, c.distance, c.mask)), c.expected);
  }
}

TEST_F(RaycastTest, HitsCarryThePointTheNormalAndTheDistance) {
  // The ray is raised to y = 0.2 so that it meets the ball off centre, giving a normal that is not
  // parallel to the ray.
  const auto hits = Physics::RaycastAll(Ray({0.0f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}), 20.0f, -1);
  ASSERT_EQ(hits.size(), 6u);
  const RaycastHit& near = hits.back();
  EXPECT_FLOAT_EQ(near.distance, 2.5f);
  EXPECT_EQ(near.point, Vector3(2.5f, 0.2f, 0.0f));
  EXPECT_EQ(near.normal, Vector3(-1.0f, 0.0f, 0.0f));
  // Index 2 follows from farthest first: wall, capsule, ball, ignored, trigger, near.
  const RaycastHit& ball = hits[2];
  EXPECT_EQ(ball.collider->name(), "ball");
  // The ball has radius 1 around x = 8. At height 0.2 the half chord is sqrt(1 - 0.04), about
  // 0.98, so the ray enters near x = 7.02.
  EXPECT_NEAR(ball.distance, 8.0f - std::sqrt(1.0f - 0.04f), 1e-5f);
  EXPECT_NEAR(ball.normal.x, -std::sqrt(1.0f - 0.04f), 1e-5f);
  EXPECT_NEAR(ball.normal.y, 0.2f, 1e-5f);
  const RaycastHit& wall = hits.front();
  EXPECT_FLOAT_EQ(wall.distance, 12.0f);
  // Edges 0-1 and 0-2 of the first triangle have the cross product (4, 0, 0), along the ray, but
  // the normal expected here points back at the origin of the ray.
  EXPECT_EQ(wall.normal, Vector3(-1.0f, 0.0f, 0.0f)) << "facing the ray";

  const auto turned = Physics::RaycastAll(Vector3::zero(), {0.0f, 0.0f, 1.0f}, 20.0f, -1);
  ASSERT_EQ(turned.size(), 1u);
  // The scaled box has half sides of 1, so its corner reaches sqrt(2) from the centre and the ray
  // enters at about 3.586.
  EXPECT_NEAR(turned[0].distance, 5.0f - std::sqrt(2.0f), 1e-5f);
}

// The single cast returns the closest collider, which RaycastAll puts last.
TEST_F(RaycastTest, RaycastGivesTheNearestHit) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({}, {1.0f, 0.0f, 0.0f}), hit));
  EXPECT_EQ(hit.collider->name(), "near");
  EXPECT_FALSE(Physics::Raycast(Ray({}, {0.0f, 1.0f, 0.0f})));
}

TEST_F(RaycastTest, RaysSeeActivationAndTransformWritesAtOnce) {
  engine::GameObject& near = *engine::GameObject::Find("near");
  near.SetActive(false);
  // A length of 4 ends before the trigger's face at 4.5, so the near box is the only active
  // collider that could be met.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), {1.0f, 0.0f, 0.0f}, 4.0f, -1)),
            std::vector<std::string>{});
  near.SetActive(true);
  near.transform().set_position({1.0f, 0.0f, 0.0f});
  // No step runs between the write and the cast. Centred at x = 1, the unit box has its front face
  // at 0.5.
  const auto hits = Physics::RaycastAll(Vector3::zero(), {1.0f, 0.0f, 0.0f}, 4.0f, -1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].distance, 0.5f);
}

// Built on the plain fixture, because it loads its own scene instead of the range.
TEST_F(PhysicsTest, AMeshWithBadIndicesIsReportedAndMeetsNoRay) {
  LoadObjects(R"({"id": "bad", "name": "bad", "components": [{"type": "MeshCollider", "fields": {
                   "vertices": [[1, -1, -1], [1, 1, 0], [1, -1, 1]], "triangles": [0, 1, 3]}}]})");
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "triangle index 3 names no vertex"), 1);
  // With indices 0, 1, 2 the triangle would cross the axis at x = 1, so an empty result shows that
  // the mesh was left out, not that the ray missed.
  EXPECT_TRUE(Physics::RaycastAll(Vector3::zero(), {1.0f, 0.0f, 0.0f}, 5.0f).empty());
}

}  // namespace
}  // namespace physics_test
