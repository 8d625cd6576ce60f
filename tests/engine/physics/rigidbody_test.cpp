// Rigid bodies: the drag law, forces, sleeping, state kept while hidden, and
// transform and body moving together.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

// Must equal the step length in PhysicsTest::Step, since the expected values below are computed
// from it.
constexpr float kStep = 0.02f;

// A unit cube of mass 1 floating at the origin.
const char* kFloatingCube = R"({"id": "cube", "name": "cube", "components": [
    {"type": "Rigidbody", "fields": {"useGravity": false, "angularDrag": 0}},
    {"type": "BoxCollider"}]})";

// Adds nothing to the fixture; it only groups these tests under their own suite name.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DragScalesTheVelocityByItsLawInEveryStep) {
  // The values cover no drag, moderate drag and an overshoot: at 60 the law gives 1 - 60 * 0.02 =
  // -0.2, which is clamped to 0, so the body stops instead of reversing.
  for (const float drag : {0.0f, 0.5f, 2.0f, 10.0f, 60.0f}) {
    SCOPED_TRACE(drag);
    // Reloading gives each drag a fresh body, so the reference has to be fetched again after it.
    LoadObjects(kFloatingCube);
    Rigidbody& body = Get<Rigidbody>("cube");
    body.drag = drag;
    body.angularDrag = drag;
    body.set_velocity({10.0f, 0.0f, -4.0f});
    body.set_angularVelocity({0.0f, 3.0f, 0.0f});
    // Under the two seconds after which a slow body falls asleep.
    constexpr int kSteps = 90;
    // 90 steps of 0.02 s make 1.8 s.
    for (int i = 0; i < kSteps; ++i) Step();
    // One factor per step, multiplied up: a drag of 0.5 gives 0.99 to the power of 90, about
    // 0.405.
    const double factor = std::pow(std::max(0.0, 1.0 - drag * static_cast<double>(kStep)), kSteps);
    // The tolerance is relative, as the factor shrinks to about 2e-9 at a drag of 10. The added
    // 1e-30 keeps it above zero when the factor is 0.
    EXPECT_NEAR(body.velocity().x, 10.0 * factor, 1e-4 * 10.0 * factor + 1e-30);
    EXPECT_NEAR(body.velocity().z, -4.0 * factor, 1e-4 * 4.0 * factor + 1e-30);
    EXPECT_NEAR(body.angularVelocity().y, 3.0 * factor, 1e-4 * 3.0 * factor + 1e-30);
    EXPECT_EQ(body.velocity().y, 0.0f);
  }
}

TEST_F(RigidbodyTest, AForceChangesTheVelocityByForceOverMassTimesTheStep) {
  LoadObjects(kFloatingCube);
  Rigidbody& body = Get<Rigidbody>("cube");
  body.mass = 2.0f;
  body.AddForce({4.0f, 0.0f, -1.0f});
  body.AddForce({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(body.velocity(), Vector3::zero()) << "forces act in the next step";
  Step();
  // Both forces add up to 8 along x, so the velocity is 8 / 2 * 0.02 = 0.08.
  EXPECT_FLOAT_EQ(body.velocity().x, 8.0f / 2.0f * kStep);
  EXPECT_FLOAT_EQ(body.velocity().z, -1.0f / 2.0f * kStep);
  // The position moves with the velocity already updated in this step: 0.08 * 0.02 = 0.0016. Using
  // the old velocity would leave it at 0.
  EXPECT_FLOAT_EQ(body.position().x, 8.0f / 2.0f * kStep * kStep);
  Step();
  EXPECT_FLOAT_EQ(body.velocity().x, 8.0f / 2.0f * kStep) << "a force acts in one step only";
}

TEST_F(RigidbodyTest, AForceAwayFromTheCentreAlsoTurnsTheBody) {
  LoadObjects(kFloatingCube);
  Rigidbody& body = Get<Rigidbody>("cube");
  // On the right-hand face, pushing forward: the body moves forward and that
  // face leads, turning about the vertical axis.
  body.AddForceAtPosition({0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f});
  Step();
  // The linear velocity is the same as for a push through the centre; the offset only adds the
  // turning.
  EXPECT_FLOAT_EQ(body.velocity().z, kStep);
  // The torque is r x F = (0, -0.5, 0); a unit cube's inertia is 1/6.
  EXPECT_NEAR(body.angularVelocity().y, -0.5f * 6.0f * kStep, 1e-5f);
  EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-6f);
  // At about 0.06 rad/s the 21 steps turn the cube by roughly 0.025 rad, which puts the right face
  // about 0.013 ahead of the centre.
  for (int i = 0; i < 20; ++i) Step();
  const engine::Transform& transform = body.transform();
  const Vector3 rightFace = transform.TransformPoint({0.5f, 0.0f, 0.0f});
  const Vector3 leftFace = transform.TransformPoint({-0.5f, 0.0f, 0.0f});
  EXPECT_GT(rightFace.z, transform.position().z);
  EXPECT_LT(leftFace.z, transform.position().z);
}

TEST_F(RigidbodyTest, ConstraintsHoldTheFrozenAxes) {
  LoadObjects(R"({"id": "cube", "name": "cube", "components": [
      {"type": "Rigidbody", "fields": {"constraints": 116}}, {"type": "BoxCollider"}]})");
  Rigidbody& body = Get<Rigidbody>("cube");  // y position and every rotation frozen
  body.set_velocity({1.0f, 0.0f, 0.0f});
  // The offset gives the torque (2.5, -2.5, 0), so the cube would turn about two axes if its
  // rotation were not frozen.
  body.AddForceAtPosition({0.0f, 0.0f, 5.0f}, {0.5f, 0.5f, 0.0f});
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(body.position().y, 0.0f) << "gravity is held off the frozen axis";
  EXPECT_GT(body.position().x, 0.0f);
  EXPECT_GT(body.position().z, 0.0f);
  // Compared exactly, so even a small rotation leaking past the constraints fails.
  EXPECT_EQ(body.angularVelocity(), Vector3::zero());
  EXPECT_EQ(body.rotation(), Quaternion::identity());
}

TEST_F(RigidbodyTest, ForcesAndWritesWakeASleepingBody) {
  LoadObjects(
      R"({"id": "cube", "name": "cube", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
  Rigidbody& body = Get<Rigidbody>("cube");
  body.set_velocity({0.0f, 0.0f, 3.0f});
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  // Falling asleep drops the velocity set just before.
  EXPECT_EQ(body.velocity(), Vector3::zero());
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(body.position(), Vector3::zero()) << "a sleeping body does not fall";

  // Each entry is one way of touching the body that must wake it.
  const std::vector<std::pair<const char*, std::function<void()>>> wakers = {
      {"AddForce",
       [&] {
         body.AddForce({1.0f, 0.0f, 0.0f});
       }},
      {"AddForceAtPosition",
       [&] {
         body.AddForceAtPosition({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
       }},
      {"AddTorque",
       [&] {
         body.AddTorque({0.0f, 1.0f, 0.0f});
       }},
      {"velocity",
       [&] {
         body.set_velocity({0.0f, 0.0f, 1.0f});
       }},
      {"angularVelocity",
       [&] {
         body.set_angularVelocity({0.0f, 1.0f, 0.0f});
       }},
      {"position",
       [&] {
         body.set_position({0.0f, 2.0f, 0.0f});
       }},
      {"rotation", [&] { body.set_rotation(Quaternion::Euler(0.0f, 30.0f, 0.0f)); }},
      {"WakeUp", [&] { body.WakeUp(); }},
  };
  for (const auto& [name, wake] : wakers) {
    SCOPED_TRACE(name);
    // Put back to sleep on every pass, otherwise the previous waker would hide one that does
    // nothing. The wake must show at once, without a step.
    body.Sleep();
    wake();
    EXPECT_FALSE(body.IsSleeping());
  }
  // Read here because the position waker has moved the cube to y = 2. The last Sleep cleared the
  // velocities written by earlier wakers, so gravity causes the fall.
  const float before = body.position().y;
  Step();
  EXPECT_LT(body.position().y, before) << "awake, it falls again";
}

TEST_F(RigidbodyTest, AKinematicBodyNeverSleeps) {
  LoadObjects(R"({"id": "cube", "name": "cube", "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]})");
  Rigidbody& body = Get<Rigidbody>("cube");
  // An explicit request to sleep is ignored too, not just the timed one.
  body.Sleep();
  EXPECT_FALSE(body.IsSleeping());
  body.WakeUp();
  // 200 steps make 4 s, twice the two seconds of rest.
  for (int i = 0; i < 200; ++i) Step();  // well past the time a resting body falls asleep
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, WritesReadBackAtOnceAndMoveTheTransformAndTheBodyTogether) {
  LoadObjects(kFloatingCube);
  Rigidbody& body = Get<Rigidbody>("cube");
  engine::Transform& transform = body.transform();

  const Vector3 velocity(0.1f, 0.2f, 0.3f);
  body.set_velocity(velocity);
  EXPECT_EQ(body.velocity(), velocity);

  body.set_position({1.0f, 2.0f, 3.0f});
  // Body and transform share one pose: a write through either is read back from the other before
  // any step.
  EXPECT_EQ(transform.position(), Vector3(1.0f, 2.0f, 3.0f));
  transform.set_position({-5.0f, 0.0f, 0.0f});
  EXPECT_EQ(body.position(), Vector3(-5.0f, 0.0f, 0.0f));
  const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  transform.set_rotation(turned);
  EXPECT_EQ(body.rotation(), turned);

  Step();
  // -5 + 0.1 * 0.02 = -4.998. A simulation that had missed the transform write would continue from
  // x = 1.
  EXPECT_FLOAT_EQ(transform.position().x, -5.0f + velocity.x * kStep) << "the step starts where it was put";
  EXPECT_NEAR(Quaternion::Angle(transform.rotation(), turned), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AHiddenBodyKeepsWhatIsWrittenAndGoesOnFromThereWhenShown) {
  LoadObjects(
      R"({"id": "car", "name": "car", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
  engine::GameObject& car = *engine::GameObject::Find("car");
  Rigidbody& body = *car.GetComponent<Rigidbody>();
  car.SetActive(false);
  // Written while inactive, so the values must survive until the object is shown again.
  body.set_position({0.0f, 10.0f, 0.0f});
  body.set_rotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
  body.set_velocity({2.0f, 0.0f, 0.0f});
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(body.position(), Vector3(0.0f, 10.0f, 0.0f)) << "out of the simulation while hidden";
  EXPECT_EQ(body.velocity(), Vector3(2.0f, 0.0f, 0.0f));

  car.SetActive(true);
  // Showing the object does not move it; only the next step does.
  EXPECT_EQ(body.position(), Vector3(0.0f, 10.0f, 0.0f));
  Step();
  // 2 * 0.02 = 0.04, which holds only if the velocity outlived the hidden time. The falling y
  // shows that gravity acts again.
  EXPECT_FLOAT_EQ(body.position().x, 2.0f * kStep);
  EXPECT_LT(body.position().y, 10.0f);
}

TEST_F(RigidbodyTest, GravityIsAWorldSettingThatBodiesCanOptOutOf) {
  LoadObjects(
      R"({"id": "falling", "name": "falling", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
                 {"id": "floating", "name": "floating", "transform": {"position": [5, 0, 0]},
                  "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"}]})");
  EXPECT_EQ(engine::Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
  Step();
  // One step of gravity gives -9.81 * 0.02 = -0.1962.
  EXPECT_FLOAT_EQ(Get<Rigidbody>("falling").velocity().y, -9.81f * kStep);
  EXPECT_EQ(Get<Rigidbody>("floating").velocity(), Vector3::zero());
  engine::Physics::set_gravity({2.0f, 0.0f, 0.0f});
  Step();
  EXPECT_FLOAT_EQ(Get<Rigidbody>("falling").velocity().x, 2.0f * kStep);
  // The new gravity has no y part, so the fall speed from the first step stays as it was while x
  // gains 0.04.
  EXPECT_FLOAT_EQ(Get<Rigidbody>("falling").velocity().y, -9.81f * kStep);
  EXPECT_EQ(Get<Rigidbody>("floating").velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, ABadMassIsReportedAndReplaced) {
  LoadObjects(R"({"id": "cube", "name": "cube", "components": [
      {"type": "Rigidbody", "fields": {"mass": 0, "useGravity": false}}, {"type": "BoxCollider"}]})");
  Rigidbody& body = Get<Rigidbody>("cube");
  body.AddForce({1.0f, 0.0f, 0.0f});
  Step();
  Step();
  // Two steps have run, yet the error is counted once: it is not repeated in each step.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "mass 0"), 1);
  // 1 / 1 * 0.02, from the first step alone, as the force is gone in the second.
  EXPECT_FLOAT_EQ(body.velocity().x, kStep) << "as with a mass of 1";
}

}  // namespace
}  // namespace physics_test
