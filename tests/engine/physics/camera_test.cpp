// Camera conversions between the 480 x 320 logical screen and the world, for
// orthographic and perspective cameras, with and without a viewport rect.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::Camera;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// A ground whose top is y = 0, and two cameras 10 m above the origin looking
// straight down (screen up is world +z): an orthographic one showing 10 m of
// height, and a disabled perspective one with a 60 degree field of view.
const char* kTopDown = R"(
  {"id": "ground", "name": "ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"id": "ortho", "name": "ortho", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5, "depth": 1}}]},
  {"id": "persp", "name": "persp", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "enabled": false, "fields": {"fieldOfView": 60}}]})";

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public PhysicsTest {
 protected:
  CameraTest() { LoadObjects(kTopDown); }
  // The name must belong to an object that can be found and has a Camera, as both results are
  // dereferenced unchecked.
  static Camera& Named(const char* name) { return *engine::GameObject::Find(name)->GetComponent<Camera>(); }
  // Where the ray through the screen point meets the ground.
  static Vector3 GroundUnder(const Camera& camera, float x, float y) {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a miss the
    // caller goes on to compare the point as the failed raycast left it.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(camera.ScreenPointToRay({x, y, 0.0f}), hit, 100.0f));
    return hit.point;
  }
};

TEST_F(CameraTest, TheScreenCornersOfATopDownCameraLieOverTheCornersOfItsView) {
  const float halfHeight = 5.0f;
  // The half width follows from the screen's shape: 5 x 480 / 320 = 7.5 m.
  const float halfWidth = 5.0f * 480.0f / 320.0f;
  // Half of the 60 degree field of view. Seen from 10 m up, the half height on the ground is 10 x
  // 0.577 = 5.77 m and the half width 1.5 times that, 8.66 m.
  const float tan30 = std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    const char* camera;
    float halfWidth;
    float halfHeight;
  };
  for (const Case& c :
       {Case{"ortho", halfWidth, halfHeight}, Case{"persp", 10.0f * tan30 * 1.5f, 10.0f * tan30}}) {
    SCOPED_TRACE(c.camera);
    Camera& camera = Named(c.camera);
    // Screen (0, 0) is the lower left corner, so x = 0 goes with world -x and y = 0 with world -z.
    ExpectNear(GroundUnder(camera, 0.0f, 0.0f), {-c.halfWidth, 0.0f, -c.halfHeight});
    ExpectNear(GroundUnder(camera, 480.0f, 0.0f), {c.halfWidth, 0.0f, -c.halfHeight});
    ExpectNear(GroundUnder(camera, 0.0f, 320.0f), {-c.halfWidth, 0.0f, c.halfHeight});
    ExpectNear(GroundUnder(camera, 480.0f, 320.0f), {c.halfWidth, 0.0f, c.halfHeight});
    ExpectNear(GroundUnder(camera, 240.0f, 160.0f), {0.0f, 0.0f, 0.0f});
    // Screen to ground is linear for a camera looking straight down.
    ExpectNear(GroundUnder(camera, 120.0f, 240.0f), {-c.halfWidth / 2.0f, 0.0f, c.halfHeight / 2.0f});
  }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPointAway) {
  Camera& ortho = Named("ortho");
  // A point on the screen's edge moves the origin of an orthographic ray, here to x = 7.5 and z =
  // -5, and leaves its direction straight down.
  const engine::Ray flat = ortho.ScreenPointToRay({480.0f, 0.0f, 0.0f});
  ExpectNear(flat.origin(), {7.5f, 10.0f - ortho.nearClipPlane, -5.0f});
  ExpectNear(flat.direction(), {0.0f, -1.0f, 0.0f});

  Camera& persp = Named("persp");
  // The middle of the screen is the one point where a perspective ray looks straight down like an
  // orthographic one.
  const engine::Ray wide = persp.ScreenPointToRay({240.0f, 160.0f, 0.0f});
  ExpectNear(wide.origin(), {0.0f, 10.0f - persp.nearClipPlane, 0.0f});
  ExpectNear(wide.direction(), {0.0f, -1.0f, 0.0f});
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    const char* camera;
    Vector3 world;
    Vector3 screen;
  };
  const float tan30 = std::tan(30.0f * 3.14159265f / 180.0f);
  // The z of a screen point is the distance from the camera along its view, so a world height of 4
  // under a camera at 10 gives 6. In the third row x = 3.75 is half of 7.5, hence 240 + 120 = 360,
  // and z = -2.5 gives 160 - 80 = 80. The last row is a corner of the perspective view 5 m down,
  // where the half height is 5 x tan 30.
  const Case cases[] = {
      {"ortho", {0.0f, 0.0f, 0.0f}, {240.0f, 160.0f, 10.0f}},
      {"ortho", {-7.5f, 4.0f, 5.0f}, {0.0f, 320.0f, 6.0f}},
      {"ortho", {3.75f, 2.0f, -2.5f}, {360.0f, 80.0f, 8.0f}},
      {"persp", {0.0f, 0.0f, 0.0f}, {240.0f, 160.0f, 10.0f}},
      {"persp", {5.0f * tan30 * 1.5f, 5.0f, -5.0f * tan30}, {480.0f, 0.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    const Camera& camera = Named(c.camera);
    // Screen values are pixels and run up to 480, so float rounding weighs more here than in the
    // world values, and the tolerance is wider.
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 2e-3f);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, AViewportRectNarrowsTheScreenPart) {
  Camera& ortho = Named("ortho");
  // The right half of the screen at full height: 240 x 320 pixels starting at x = 240.
  ortho.rect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
  const engine::Rect pixels = ortho.pixelRect();
  EXPECT_EQ(pixels.x, 240.0f);
  EXPECT_EQ(pixels.width, 240.0f);
  EXPECT_EQ(pixels.height, 320.0f);
  // 240 / 320 = 0.75. The orthographic size fixes the height, so the view gets narrower: the half
  // width falls from 7.5 to 5 x 0.75 = 3.75.
  EXPECT_FLOAT_EQ(ortho.aspect(), 0.75f);
  // The viewport's own corners now bound the view.
  ExpectNear(GroundUnder(ortho, 240.0f, 0.0f), {-3.75f, 0.0f, -5.0f});
  ExpectNear(GroundUnder(ortho, 480.0f, 320.0f), {3.75f, 0.0f, 5.0f});
  // The point under the camera appears in the middle of the viewport, at 240 + 120 = 360, and not
  // in the middle of the screen.
  ExpectNear(ortho.WorldToScreenPoint({0.0f, 0.0f, 0.0f}), {360.0f, 160.0f, 10.0f});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOfAnActiveObject) {
  Camera& ortho = Named("ortho");
  Camera& persp = Named("persp");
  // The perspective camera starts disabled, so the orthographic one is the sole candidate here.
  EXPECT_EQ(Camera::main(), &ortho);
  persp.set_enabled(true);
  // Both are enabled now. The orthographic camera comes first in the scene but has the greater
  // depth, which is why the two checks expect opposite orders.
  EXPECT_EQ(Camera::main(), &ortho) << "scene order, not depth";
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&persp, &ortho})) << "by depth";
  // The camera component stays enabled; its inactive object is enough to rule it out.
  ortho.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &persp);
  persp.set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace physics_test
