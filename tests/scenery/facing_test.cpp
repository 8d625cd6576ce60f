// The behaviours that turn or place their object: toward the camera's view,
// at the centre of a group, the extra turns, and the steady spin.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "scenery/align_to_target.hpp"
#include "scenery/extra_turns.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FacingTest : public testing_support::EngineTest {
 protected:
  FacingTest() { RegisterSceneryTypes(); }
  ~FacingTest() override { engine::detail::SetTraceEnabled(false); }

  void LoadObjects(const std::string& objects, const std::string& scene = "s") {
    WriteScene(scene, R"({"objects": [)" + objects + "]}");
    Load(scene);
  }
  static Transform& TransformOf(const std::string& id) { return GameObject::Find(id)->transform(); }
};

std::string Marker(const std::string& id, const std::string& position) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "transform": {"position": )" + position + "}}";
}

constexpr char kTiltedCamera[] =
    R"({"id": "camera", "name": "camera", "transform": {"position": [0, 5, -10], "rotation": [30, 45, 0]},
        "components": [{"type": "Camera"}]})";

// The object looks the way the camera looks, whatever it started as and wherever it is, with its up
// in the plane of world up; the trace line is written once a frame, and only when tracing is on.
TEST_F(FacingTest, AlignToTargetLooksAlongTheCameraEveryFrame) {
  LoadObjects(std::string(kTiltedCamera) + R"(, {"id": "sign", "name": "sign",
      "transform": {"position": [7, 1, 3], "rotation": [10, 200, 70]},
      "components": [{"type": "AlignToTarget"}]})");
  engine::detail::SetTraceEnabled(true);
  RunFrames(3);
  const Transform& sign = TransformOf("sign");
  ExpectNear(sign.forward(), TransformOf("camera").forward());
  EXPECT_NEAR(Vector3::Dot(sign.right(), Vector3::up()), 0.0f, 1e-5f);
  EXPECT_GT(sign.up().y, 0.0f);
  EXPECT_EQ(log().Count(engine::LogLevel::Trace, AlignToTarget::kTraceText), 3);

  // Disabled by message it stays as it is and writes nothing; enabled again it follows the camera.
  GameObject::Find("sign")->SendMessage("Disable");
  TransformOf("camera").set_rotation(Quaternion::Euler(0, -90, 0));
  RunFrames(2);
  EXPECT_EQ(log().Count(engine::LogLevel::Trace, AlignToTarget::kTraceText), 3);
  EXPECT_GT(Vector3::Dot(sign.forward(), Quaternion::Euler(30, 45, 0) * Vector3::forward()), 0.9999f);
  GameObject::Find("sign")->SendMessage("Enable");
  RunFrames(1);
  ExpectNear(sign.forward(), Vector3(-1, 0, 0));
}

// Without a camera at start-up the object never moves and nothing is logged, even when a camera comes
// later.
TEST_F(FacingTest, AlignToTargetWithoutACameraLeavesItsObjectAlone) {
  LoadObjects(R"({"id": "sign", "name": "sign", "transform": {"rotation": [10, 200, 70]},
      "components": [{"type": "AlignToTarget", "fields": {"extraYaw": 30}}]})");
  engine::detail::SetTraceEnabled(true);
  const Quaternion before = TransformOf("sign").rotation();
  RunFrames(2);
  GameObject::Create("late camera")->AddComponent<engine::Camera>();
  RunFrames(2);
  EXPECT_EQ(Quaternion::Angle(TransformOf("sign").rotation(), before), 0.0f);
  EXPECT_EQ(log().lines().size(), 0u);
}

// Pitch tips the nose up, roll turns about forward, yaw about up; an angle of exactly 0 writes nothing.
TEST_F(FacingTest, ExtraTurnsSkipZeroAnglesAndTurnAboutTheirOwnAxes) {
  LoadObjects(Marker("o", "[0, 0, 0]"));
  Transform& o = TransformOf("o");
  const std::uint64_t writes = engine::detail::transformWriteCount;
  ApplyExtraTurns(o, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(engine::detail::transformWriteCount, writes);

  struct Case {
    float pitch, roll, yaw;
    Vector3 forward, up;
  };
  const std::vector<Case> cases = {
      {90, 0, 0, {0, 1, 0}, {0, 0, -1}},
      {0, 90, 0, {0, 0, 1}, {-1, 0, 0}},
      {0, 0, 90, {1, 0, 0}, {0, 1, 0}},
      // Pitch first, then yaw about the pitched up axis.
      {90, 0, 90, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.roll << " " << c.yaw);
    o.set_rotation(Quaternion::identity());
    ApplyExtraTurns(o, c.pitch, c.roll, c.yaw);
    ExpectNear(o.forward(), c.forward);
    ExpectNear(o.up(), c.up);
  }
}

// The rig sits at the mean of its targets' positions and looks at the look target, up toward the up
// target when there is one; a single target is met exactly.
TEST_F(FacingTest, GroupCameraRigSitsAtTheCentreAndLooksAtItsTarget) {
  LoadObjects(Marker("a", "[0, 0, 0]") + "," + Marker("b", "[2, 0, 4]") + "," +
              Marker("c", "[3.3, -1.7, 9.1]") + "," + Marker("look", "[1, 10, 2]") + "," +
              Marker("sky", "[1, 0, 50]") + R"(,
      {"id": "pair", "name": "pair", "components": [{"type": "GroupCameraRig", "fields": {
          "followTargets": [{"ref": "a"}, {"ref": "b"}], "lookTarget": {"ref": "look"},
          "upTarget": {"ref": "sky"}}}]},
      {"id": "one", "name": "one", "transform": {"rotation": [5, 6, 7]},
       "components": [{"type": "GroupCameraRig", "fields": {
          "followTargets": [{"ref": "c"}], "lookTarget": {"ref": "b"}, "extraRoll": 90}}]})");
  RunFrames(1);
  const Transform& pair = TransformOf("pair");
  EXPECT_EQ(pair.position(), Vector3(1, 0, 2));
  ExpectNear(pair.forward(), Vector3(0, 1, 0));
  ExpectNear(pair.up(), Vector3(0, 0, 1));

  const Transform& one = TransformOf("one");
  EXPECT_EQ(one.position(), Vector3(3.3f, -1.7f, 9.1f));
  const Vector3 toB = (Vector3(2, 0, 4) - one.position()).normalized();
  ExpectNear(one.forward(), toB);
  // Rolled a quarter turn after looking with world up: its right now points upward.
  EXPECT_NEAR(Vector3::Dot(one.up(), Vector3::up()), 0.0f, 1e-5f);

  // The targets move, the rig follows in the next frame.
  TransformOf("b").set_position(Vector3(4, 2, 4));
  RunFrames(1);
  EXPECT_EQ(pair.position(), Vector3(2, 1, 2));
}

// Without follow targets, without a look target, or with a target destroyed, the rig stays as it is.
TEST_F(FacingTest, GroupCameraRigWithoutItsTargetsStaysWhereItIs) {
  LoadObjects(Marker("a", "[4, 0, 0]") + "," + Marker("gone", "[8, 0, 0]") + R"(,
      {"id": "empty", "name": "empty", "transform": {"position": [1, 2, 3], "rotation": [5, 6, 7]},
       "components": [{"type": "GroupCameraRig", "fields": {"lookTarget": {"ref": "a"}}}]},
      {"id": "blind", "name": "blind", "transform": {"position": [1, 2, 3], "rotation": [5, 6, 7]},
       "components": [{"type": "GroupCameraRig", "fields": {"followTargets": [{"ref": "a"}]}}]},
      {"id": "lost", "name": "lost", "transform": {"position": [1, 2, 3], "rotation": [5, 6, 7]},
       "components": [{"type": "GroupCameraRig", "fields": {
          "followTargets": [{"ref": "a"}, {"ref": "gone"}], "lookTarget": {"ref": "a"}}}]})");
  engine::Object::Destroy(GameObject::Find("gone"));
  RunFrames(2);
  for (const char* id : {"empty", "blind", "lost"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(TransformOf(id).position(), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::Angle(TransformOf(id).rotation(), Quaternion::Euler(5, 6, 7)), 0.0f);
  }
  EXPECT_EQ(log().lines().size(), 0u);
}

// A quarter turn a second about the object's own y axis, the same after one second at any frame rate.
TEST_F(FacingTest, SpinnerTurnsAtItsRateWhateverTheFrameRate) {
  const std::string top = R"({"id": "top", "name": "top", "transform": {"rotation": [90, 0, 0]},
      "components": [{"type": "Spinner", "fields": {"spinRate": [0, 90, 0]}}]})";
  WriteScene("at30", R"({"objects": [)" + top + "]}");
  WriteScene("at120", R"({"objects": [)" + top + "]}");
  const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0);
  std::vector<Quaternion> after;
  for (const int fps : {30, 120}) {
    SCOPED_TRACE(fps);
    Load("at" + std::to_string(fps));
    RunFrames(fps, 1.0 / fps);
    after.push_back(TransformOf("top").rotation());
    EXPECT_LT(Quaternion::Angle(after.back(), expected), 0.01f);
  }
  EXPECT_LT(Quaternion::Angle(after[0], after[1]), 0.01f);
}

}  // namespace
