// Touches and ray messages through the real camera rays and physics ray casts.

#include "race/touch_raycaster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/ray.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "race/race_types.hpp"
#include "race/raycast_util.hpp"
#include "tests/engine/input/same_frame_tap.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct Received {
  std::string object;
  std::string message;
  Vector3 point;
  bool inFixedStep = false;
  int frame = 0;
};

// Every ray message any RayLog receives, in the order received.
std::vector<Received> received;

class RayLog : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<RayLog, engine::MonoBehaviour>& type) {
    type.Name("RayLog")
        .Operation("Click", &RayLog::Click)
        .Operation("OnTouchUp", &RayLog::OnTouchUp)
        .Operation("OnRayHit", &RayLog::OnRayHit);
  }
  void Click(Vector3 point) { Record("Click", point); }
  void OnTouchUp(Vector3 point) { Record("OnTouchUp", point); }
  void OnRayHit(Vector3 point) { Record("OnRayHit", point); }

 private:
  void Record(const char* message, Vector3 point) {
    received.push_back({name(), message, point, engine::detail::Clock::Instance().inFixedStep(),
                        engine::Time::frameCount()});
  }
};

// Destroys another object when clicked.
class Destroyer : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Destroyer, engine::MonoBehaviour>& type) {
    type.Name("Destroyer").Operation("Click", &Destroyer::Click);
  }
  void Click(Vector3) { engine::Object::Destroy(victim.get()); }
  engine::Ref<GameObject> victim;
};

// An orthographic camera at z = -10 looking along +z sees x in -1.5..1.5 and y in -1..1: the screen centre
// (240, 160) looks at the origin. On its axis: "near" (front face at z = -0.5), "far" (front face at
// z = 2.5) and, nearer than both, "shy" on layer 2. The corners map the screen onto the plane y = 5 so
// that pointer (x, y) lies over ground (x, 5, y); on it the thin wall "gate" stands across x = 100.
std::string SceneJson(const std::string& raycasterFields, bool withCamera) {
  const std::string camera = R"(
    {"id": "cam", "name": "cam", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 1}}]},)";
  return R"({"objects": [)" + (withCamera ? camera : std::string()) + R"(
    {"id": "near", "name": "near", "components": [{"type": "BoxCollider"}, {"type": "RayLog"}]},
    {"id": "far", "name": "far", "transform": {"position": [0, 0, 3]},
     "components": [{"type": "BoxCollider"}, {"type": "RayLog"}]},
    {"id": "shy", "name": "shy", "layer": 2, "transform": {"position": [0, 0, -3]},
     "components": [{"type": "BoxCollider"}, {"type": "RayLog"}]},
    {"id": "gate", "name": "gate", "transform": {"position": [100, 5, 160]},
     "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 100]}}, {"type": "RayLog"}]},
    {"id": "tl", "name": "tl", "transform": {"position": [0, 5, 320]}},
    {"id": "br", "name": "br", "transform": {"position": [480, 5, 0]}},
    {"id": "rays", "name": "rays", "components": [{"type": "TouchRaycaster", "fields": {)" +
         raycasterFields + R"(}}]}
  ]})";
}

constexpr char kCorners[] = R"("topLeftCorner": {"ref": "tl"}, "bottomRightCorner": {"ref": "br"})";

class TouchRaycasterTest : public testing_support::EngineTest {
 protected:
  TouchRaycasterTest() {
    RegisterRaceTypes();
    engine::RegisterType<RayLog>();
    engine::RegisterType<Destroyer>();
    received.clear();
  }

  // Loads the scene with the input script; the test runs the frames.
  TouchRaycaster& Play(const std::string& script, const std::string& raycasterFields = kCorners,
                       bool withCamera = true) {
    WriteScene("s", SceneJson(raycasterFields, withCamera));
    StartEngine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "test")));
    Load("s");
    return *GameObject::Find("rays")->GetComponent<TouchRaycaster>();
  }

  // "object message" for each message received, optionally only of one name.
  static std::vector<std::string> Names(const std::string& only = "") {
    std::vector<std::string> names;
    for (const Received& r : received) {
      if (only.empty() || r.message == only) names.push_back(r.object + " " + r.message);
    }
    return names;
  }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Real input never brings both in one frame, but the raycaster copes when it does.
TEST_F(TouchRaycasterTest, APressAndAReleaseInOneFrameReportOnlyThePress) {
  const TouchRaycaster& rays = Play("");
  engine().SetInputFeed(std::make_unique<input_test::SameFrameTap>(0.1, Vector2(250, 170)));
  RunFrames(20);
  EXPECT_EQ(Names(), (std::vector<std::string>{"near Click", "far Click"}));
  EXPECT_EQ(rays.GetDownPosition(), Vector2(250, 170));
  EXPECT_EQ(rays.GetUpPosition(), Vector2(240, 160)) << "unchanged since the start, at the screen centre";

  engine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
      engine::detail::InputScript::Parse("0.5 down 230 150\n0.7 up 235 155\n", "test")));
  RunFrames(40);
  EXPECT_EQ(Names(), (std::vector<std::string>{"near Click", "far Click", "near Click", "far Click",
                                               "near OnTouchUp", "far OnTouchUp"}));
  EXPECT_EQ(rays.GetDownPosition(), Vector2(230, 150));
  EXPECT_EQ(rays.GetUpPosition(), Vector2(235, 155));
  // Pixel (230, 150) looks at (-0.0625, -0.0625); the ray meets the front faces there.
  ExpectNear(received[2].point, {-0.0625f, -0.0625f, -0.5f});
  ExpectNear(received[3].point, {-0.0625f, -0.0625f, 2.5f});
}

// Tracking in the frame handler: the press frame has no tracking step, and neither has the release frame a
// drag ray, since the button is no longer held.
TEST_F(TouchRaycasterTest, FrameTrackingSkipsThePressFrame) {
  Play("0.2 down 240 160\n0.5 up 240 160\n", R"("sendDragRays": true, "trackInFixedStep": false)");
  RunFrames(50);
  const auto frameOf = [](const std::string& message) {
    for (const Received& r : received) {
      if (r.message == message) return r.frame;
    }
    return -1;
  };
  const int press = frameOf("Click");
  const int release = frameOf("OnTouchUp");
  ASSERT_GT(press, 0);
  ASSERT_GT(release, press + 1);
  std::vector<int> dragFrames;
  for (const Received& r : received) {
    if (r.message == "OnRayHit" && r.object == "near") dragFrames.push_back(r.frame);
  }
  std::vector<int> held;
  for (int frame = press + 1; frame < release; ++frame) held.push_back(frame);
  EXPECT_EQ(dragFrames, held);
}

// Ray messages go nearest hit first; -1 means the default mask, which leaves out layer 2.
TEST_F(TouchRaycasterTest, RayMessagesReachTheMaskedHitsNearestFirst) {
  Play("");
  struct Case {
    int mask;
    float length;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {-1, 100.0f, {"near OnRayHit", "far OnRayHit"}},
      {-5, 100.0f, {"near OnRayHit", "far OnRayHit"}},
      {1 << 2, 100.0f, {"shy OnRayHit"}},
      {0, 100.0f, {}},
      {-1, 10.0f, {"near OnRayHit"}},
  };
  const engine::Ray ray({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f});
  for (const Case& c : cases) {
    received.clear();
    RaycastUtil::RaycastSendMessage(ray, c.length, "OnRayHit", c.mask);
    EXPECT_EQ(Names(), c.expected) << "mask " << c.mask << ", length " << c.length;
  }
  received.clear();
  RaycastUtil::RaycastSendMessage(ray, 100.0f, "NoSuchMessage", -1);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0) << "a message nobody receives is no fault";
}

TEST_F(TouchRaycasterTest, AReceiverCanDestroyAnObjectFurtherAlongTheRay) {
  Play("");
  GameObject::Find("near")->AddComponent<Destroyer>()->victim = GameObject::Find("far");
  RaycastUtil::RaycastSendMessage(engine::Ray({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}), 100.0f, "Click", -1);
  EXPECT_EQ(Names(), std::vector<std::string>{"near Click"});
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0);
}

// A ground segment's ray ends where the segment does: it never reaches a gate beyond the finger.
TEST_F(TouchRaycasterTest, AGroundSegmentReachesExactlyToItsEnd) {
  TouchRaycaster& rays = Play("");
  struct Case {
    Vector2 a;
    Vector2 b;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{50, 160}, {99, 160}, {}},
      {{50, 160}, {101, 160}, {"gate OnRayHit"}},
      {{150, 160}, {101, 160}, {}},
      {{150, 160}, {99, 160}, {"gate OnRayHit"}},
  };
  for (const Case& c : cases) {
    received.clear();
    rays.SendGroundSegment(c.a, c.b);
    EXPECT_EQ(Names(), c.expected) << c.a.x << " to " << c.b.x;
  }
}

TEST_F(TouchRaycasterTest, ToGroundMapsTheScreenOntoTheCornersRectangle) {
  TouchRaycaster& rays = Play("");
  GameObject::Find("tl")->transform().set_position({-4.0f, 2.0f, 6.0f});
  GameObject::Find("br")->transform().set_position({8.0f, 9.0f, -3.0f});
  struct Case {
    Vector2 pixel;
    Vector3 ground;
  };
  const std::vector<Case> cases = {
      {{0, 320}, {-4, 2, 6}},       // top left: the top-left corner itself
      {{480, 0}, {8, 2, -3}},       // bottom right: under the other corner, at the first one's height
      {{240, 160}, {2, 2, 1.5f}},   // centre
      {{-50, 160}, {-4, 2, 1.5f}},  // left of the screen: on the left edge
      {{120, 400}, {-1, 2, 6}},     // above the screen: on the top edge
      {{600, -20}, {8, 2, -3}},     // beyond the bottom-right corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rays.ToGround(c.pixel), c.ground) << c.pixel.x << ", " << c.pixel.y;
  }
}

TEST_F(TouchRaycasterTest, WithoutCameraOrCornersNothingIsCastAndNothingFails) {
  TouchRaycaster& rays = Play(
      "0.05 move 50 160\n0.2 down 240 160\n0.3 move 150 160\n0.4 up 150 160\n"
      "0.6 down 245 160\n0.7 up 245 160\n",
      R"("sendSegmentRays": true, "trackInFixedStep": false)", false);
  RunFrames(50);
  rays.SendGroundSegment({50, 160}, {150, 160});
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(rays.GetDownPosition(), Vector2(245, 160)) << "the touch is still followed";
  EXPECT_EQ(rays.segmentVector, Vector3::zero());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no main camera"), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "corner"), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0);
}

// Both tracking modes: a ground segment runs from the last tracking position to the current one while the
// button is held, starting from the last position tracked before the press; a still pointer adds nothing.
class GroundSegmentTest : public TouchRaycasterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GroundSegmentTest, SegmentsJoinTheTrackedPositionsWhileHeld) {
  const bool fixedStep = GetParam();
  const TouchRaycaster& rays = Play(
      "0.05 move 50 160\n0.15 move 150 160\n0.25 move 50 160\n"  // not held: no segments
      "0.40 down 150 160\n0.60 move 50 160\n0.80 up 50 160\n"
      "0.90 move 150 160\n",
      std::string(kCorners) + R"(, "sendSegmentRays": true, "trackInFixedStep": )" +
          (fixedStep ? "true" : "false"));
  RunFrames(70);
  ASSERT_EQ(Names("OnRayHit"), (std::vector<std::string>{"gate OnRayHit", "gate OnRayHit"}));
  ExpectNear(received[0].point, {99.5f, 5.0f, 160.0f});
  ExpectNear(received[1].point, {100.5f, 5.0f, 160.0f});
  for (const Received& r : received) EXPECT_EQ(r.inFixedStep, fixedStep);
  // The last segment is the held, still pointer's: length 0, cast as nothing.
  ExpectNear(rays.segmentStart, {50.0f, 5.0f, 160.0f});
  EXPECT_EQ(rays.segmentVector, Vector3::zero());
  EXPECT_EQ(rays.GetLastPosition(), Vector2(150, 160)) << "tracking goes on after the release";
}

// Asked for before the first press, that press casts nothing from where the pointer rested, left of the
// gate; the press after it is an ordinary one, tested from the release before it.
TEST_P(GroundSegmentTest, AnAwaitedPressStartsTheSegmentsWhereItComesDown) {
  const bool fixedStep = GetParam();
  TouchRaycaster& rays =
      Play("0.05 move 50 160\n0.20 down 150 160\n0.30 up 150 160\n0.40 down 50 160\n0.50 up 50 160\n",
           std::string(kCorners) + R"(, "sendSegmentRays": true, "trackInFixedStep": )" +
               (fixedStep ? "true" : "false"));
  rays.StartSegmentsAtNextPress();
  RunFrames(15);
  EXPECT_EQ(rays.GetUpPosition(), Vector2(150, 160)) << "the press at 150 became the last release";
  EXPECT_TRUE(Names("OnRayHit").empty()) << "nothing from the pointer's resting place to the press";
  RunFrames(20);
  ASSERT_EQ(Names("OnRayHit"), (std::vector<std::string>{"gate OnRayHit"}))
      << "the next press counts the gap";
  ExpectNear(received[0].point, {100.5f, 5.0f, 160.0f});
}

INSTANTIATE_TEST_SUITE_P(TrackingModes, GroundSegmentTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FixedStep" : "Frame"; });

// Holding at the centre after a press there from left of the gate: the segment crosses the gate, and the
// drag rays meet near and far in every tracking step.
struct TrackingCase {
  const char* name;
  const char* options;
  bool gateHit;
  bool dragHits;
};

class TrackingOptionsTest : public TouchRaycasterTest, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingOptionsTest, DragRaysWinOverSegments) {
  const TrackingCase& c = GetParam();
  const TouchRaycaster& rays =
      Play("0.05 move 50 160\n0.20 down 240 160\n0.50 move 245 165\n0.60 up 245 165\n",
           std::string(kCorners) + ", " + c.options);
  RunFrames(50);
  const std::vector<std::string> hits = Names("OnRayHit");
  const auto count = [&](const std::string& name) { return std::count(hits.begin(), hits.end(), name); };
  EXPECT_EQ(count("gate OnRayHit"), c.gateHit ? 1 : 0);
  if (c.dragHits) {
    EXPECT_GE(count("near OnRayHit"), 10) << "one a fixed step while held, still or not";
    EXPECT_EQ(count("near OnRayHit"), count("far OnRayHit"));
  } else {
    EXPECT_EQ(count("near OnRayHit"), 0);
  }
  EXPECT_EQ(rays.GetLastPosition(), Vector2(245, 165));
}

INSTANTIATE_TEST_SUITE_P(
    Options, TrackingOptionsTest,
    ::testing::Values(TrackingCase{"Both", R"("sendDragRays": true, "sendSegmentRays": true)", false, true},
                      TrackingCase{"SegmentsOnly", R"("sendSegmentRays": true)", true, false},
                      TrackingCase{"Neither", R"("sendDragRays": false)", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
