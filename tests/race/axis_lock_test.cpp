// The axis lock on real bodies: held position and rotation components in
// every physics step, velocities left alone, w never replaced.

#include "race/axis_lock.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

// Writes down the body's state in every FixedUpdate, and pushes it when given a force or a torque. One
// before the lock and one after it on the same object show what the lock's step did.
class LockProbe : public engine::MonoBehaviour {
 public:
  // Scene files name the component and its fields by these strings, so the push can differ from
  // one body to the next. The samples are not registered, since tests read them straight from the
  // component.
  static void Describe(engine::TypeBuilder<LockProbe, engine::MonoBehaviour>& type) {
    type.Name("LockProbe")
        .Field("force", &LockProbe::force)
        .Field("forceAt", &LockProbe::forceAt)
        .Field("torque", &LockProbe::torque);
  }

  struct Sample {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    Vector3 spin;
    // A copy of the engine's running count of transform writes. Its value means nothing alone; the
    // difference between the two probes of one step tells whether anything wrote in between.
    std::uint64_t writes = 0;
  };

  // Samples first and pushes afterwards, so a push can show no earlier than in the samples of the
  // next step.
  void FixedUpdate() override {
    Rigidbody& body = *GetComponent<Rigidbody>();
    samples.push_back({body.position(), transform().rotation(), body.velocity(), body.angularVelocity(),
                       engine::detail::transformWriteCount});
    // The point is given in the object's own space and turned into world space in each step, so it
    // moves and tilts with the body, while the force keeps its world direction.
    if (force != Vector3::zero()) body.AddForceAtPosition(force, transform().TransformPoint(forceAt));
    if (torque != Vector3::zero()) body.AddTorque(torque);
  }

  Vector3 force;
  Vector3 forceAt;
  Vector3 torque;
  std::vector<Sample> samples;
};

float Part(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
// The quaternion's w cannot be reached through this helper, which is why the test compares it on
// its own.
float Part(Quaternion q, int axis) { return axis == 0 ? q.x : (axis == 1 ? q.y : q.z); }

class AxisLockTest : public testing_support::EngineTest {
 protected:
  // The types must be registered before a test loads a scene that names them.
  AxisLockTest() {
    RegisterRaceTypes();
    engine::RegisterType<LockProbe>();
  }

  // A body with a probe before and after its lock.
  static std::string Body(const std::string& id, const std::string& transform, const std::string& lockFields,
                          const std::string& push = "", const std::string& size = "[1, 1, 1]") {
    // The order of the components matters: probe, lock, probe. Before and After pick the probes by
    // this order. The field texts are pasted between braces, so an empty one gives an empty object
    // and leaves the defaults. Angular drag is 0 so that damping does not wear the spin down.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "transform": )" + transform +
           R"(, "components": [
        {"type": "Rigidbody", "fields": {"angularDrag": 0}},
        {"type": "BoxCollider", "fields": {"size": )" +
           size + R"(}},
        {"type": "LockProbe"},
        {"type": "AxisLock", "fields": {)" +
           lockFields + R"(}},
        {"type": "LockProbe", "fields": {)" +
           push + "}}]}";
  }

  // Dereferences the result of the search at once, so the id must belong to an object of the
  // loaded scene.
  static GameObject& Object(const std::string& id) { return *GameObject::Find(id); }
  // Returns a reference into the probe itself, so it must not be used once that scene's objects
  // are gone.
  static const std::vector<LockProbe::Sample>& Before(const std::string& id) {
    return Object(id).GetComponents<LockProbe>().at(0)->samples;
  }
  static const std::vector<LockProbe::Sample>& After(const std::string& id) {
    return Object(id).GetComponents<LockProbe>().at(1)->samples;
  }
};

// Each step the lock puts the locked components back to their start values and zeroes the matching spin;
// everything else, the velocity, and the quaternion's w stay exactly as the step before left them (no
// renormalising). A lock without flags writes nothing at all.
TEST_F(AxisLockTest, EveryStepHoldsTheLockedComponentsAndLeavesTheRest) {
  // The two flag arrays repeat by hand what the lock text says, as the expectation for x, y and z.
  // A new case must keep both in agreement.
  struct Case {
    const char* what;
    const char* locks;
    bool position[3];
    bool rotation[3];
    const char* transform;
    Vector3 velocity;
    Vector3 spin;
  };
  // Each case with a lock also gets a motion that disturbs a locked component. With position z
  // held, for example, a velocity of -6 carries the body 0.12 away in a step of 0.02 s, which the
  // lock then has to undo.
  const std::vector<Case> cases = {
      {"no flags",
       "",
       {false, false, false},
       {false, false, false},
       R"({"position": [0, 5, 0]})",
       {1, 2, 3},
       {1, 2, 3}},
      {"position x and y of a falling, pushed body",
       R"("lockPositionX": true, "lockPositionY": true)",
       {true, true, false},
       {false, false, false},
       R"({"position": [3, 5, -2]})",
       {4, 1, 2},
       {0, 1, 0}},
      {"position z",
       R"("lockPositionZ": true)",
       {false, false, true},
       {false, false, false},
       R"({"position": [3, 5, -2]})",
       {0, 0, -6},
       {0, 0, 0}},
      {"rotation x and z of an upright body",
       R"("lockRotationX": true, "lockRotationZ": true)",
       {false, false, false},
       {true, false, true},
       R"({"position": [0, 5, 0]})",
       {0, 0, 0},
       {2, 3, -1.5f}},
      {"rotation x of a tilted body",
       R"("lockRotationX": true)",
       {false, false, false},
       {true, false, false},
       R"({"position": [0, 5, 0], "rotation": [30, 0, 0]})",
       {0, 0, 0},
       {0, 2, 1}},
      {"rotation y of a tilted body",
       R"("lockRotationY": true)",
       {false, false, false},
       {false, true, false},
       R"({"position": [0, 5, 0], "rotation": [20, 40, 10]})",
       {0, 0, 0},
       {1.5f, 2, -1}},
      {"everything",
       R"("lockPositionX": true, "lockPositionY": true, "lockPositionZ": true,
          "lockRotationX": true, "lockRotationY": true, "lockRotationZ": true)",
       {true, true, true},
       {true, true, true},
       R"({"position": [1, 2, 3], "rotation": [10, 20, 30]})",
       {1, 1, 1},
       {1, 1, 1}},
  };
  // Scene files and their registry are read once per run, so each case has its own scene, written first.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WriteScene(
        "s" + std::to_string(i),
        "{\"objects\": [" + Body("body", cases[i].transform, cases[i].locks, R"("force": [3, 0, 0])") + "]}");
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    Load("s" + std::to_string(i));
    Rigidbody& body = *Object("body").GetComponent<Rigidbody>();
    const AxisLock& lock = *Object("body").GetComponent<AxisLock>();
    // The lock has taken its start values from the body by the time loading ends, before any frame
    // runs. The loop below uses these values as its expectation, so they are tied to the real pose
    // first.
    EXPECT_EQ(lock.startPosition, body.position());
    EXPECT_EQ(lock.startRotation, body.transform().rotation());
    body.set_velocity(c.velocity);
    body.set_angularVelocity(c.spin);
    RunFrames(30);

    const auto& before = Before("body");
    const auto& after = After("body");
    // Thirty frames cover half a second, which is 25 physics steps of 0.02 s.
    ASSERT_EQ(before.size(), 25u);
    ASSERT_EQ(after.size(), before.size());
    // Becomes true once the lock has visibly changed something. Without it, a case whose body
    // never left its start values would pass even if the lock did nothing.
    bool held = false;
    for (std::size_t step = 0; step < before.size(); ++step) {
      SCOPED_TRACE(step);
      const LockProbe::Sample& was = before[step];
      const LockProbe::Sample& is = after[step];
      for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const bool p = c.position[axis];
        const bool r = c.rotation[axis];
        // Exact comparison is right here: a held component is a copy of the start value and a free
        // one must not be touched, so neither may pick up a rounding error.
        EXPECT_EQ(Part(is.position, axis), p ? Part(lock.startPosition, axis) : Part(was.position, axis));
        EXPECT_EQ(Part(is.rotation, axis), r ? Part(lock.startRotation, axis) : Part(was.rotation, axis));
        EXPECT_EQ(Part(is.spin, axis), r ? 0.0f : Part(was.spin, axis));
        // This covers the locked axes too: a held position does not stop the velocity along that
        // axis from growing.
        EXPECT_EQ(Part(is.velocity, axis), Part(was.velocity, axis));
        // A rotation counts as held if either the component or its spin had to be reset.
        held = held || (p && Part(was.position, axis) != Part(is.position, axis)) ||
               (r && (Part(was.rotation, axis) != Part(is.rotation, axis) || Part(was.spin, axis) != 0.0f));
      }
      EXPECT_EQ(is.rotation.w, was.rotation.w);
      // An empty lock text marks the case without flags. Equal counts rule out even a write of
      // unchanged values, which the comparisons above could not notice.
      if (c.locks[0] == '\0') {
        EXPECT_EQ(is.writes, was.writes) << "no flag, no write";
      }
    }
    EXPECT_EQ(held, c.locks[0] != '\0') << "the bodies move away from the locked values between steps";
  }
}

TEST_F(AxisLockTest, APushedBodyKeepsItsVelocityAlongALockedAxisButNotItsPosition) {
  const std::string pushed = R"("force": [2, 0, 0])";
  // The free body starts 50 units away along z so that the two never touch. It carries an AxisLock
  // as well, but with no flag set.
  WriteScene("s", "{\"objects\": [" +
                      Body("held", R"({"position": [0, 10, 0]})",
                           R"("lockPositionX": true, "lockPositionY": true)", pushed) +
                      ", " + Body("free", R"({"position": [0, 10, 50]})", "", pushed) + "]}");
  Load("s");
  RunFrames(60);
  const Rigidbody& held = *Object("held").GetComponent<Rigidbody>();
  const Rigidbody& free = *Object("free").GetComponent<Rigidbody>();
  // Both bodies get the same gravity and push, so their velocities must agree to the last bit.
  EXPECT_EQ(held.velocity(), free.velocity());
  EXPECT_NEAR(held.velocity().y, -9.81f, 0.01f) << "a second of falling";
  EXPECT_NEAR(held.velocity().x, 2.0f, 1e-4f) << "a second of pushing";
  // Half of 9.81 over one second is a drop of about 4.9, from 10 to about 5.1.
  EXPECT_LT(free.position().y, 6.0f);
  // Half of 2 over one second is about 1 unit.
  EXPECT_GT(free.position().x, 0.9f);
  // Held at the start in every step, the body only ever gets one step away from it.
  EXPECT_NEAR(held.position().y, 10.0f, 0.25f);
  // One step at the final speed of 2 covers 2 x 0.02 = 0.04, and one at 9.81 covers about 0.2,
  // hence the two tolerances.
  EXPECT_NEAR(held.position().x, 0.0f, 0.05f);
  // Seen right behind the lock the position is exact; the live position above already includes the
  // movement that followed it.
  EXPECT_EQ(After("held").back().position, Vector3(0, 10, 0));
}

// A tall box on the ground, pushed sideways high up and turned about the vertical: with x and z held it
// turns but stays upright, while the same box without the lock falls over.
TEST_F(AxisLockTest, XAndZRotationLocksKeepAPushedBodyUprightWhileItTurns) {
  // The box is 2 high, so a point 0.9 above its centre lies just under the top, where the push has
  // a long lever to tip it.
  const std::string push = R"("force": [6, 0, 0], "forceAt": [0, 0.9, 0], "torque": [0, 2, 0])";
  // A slab 1 thick centred at -0.5 has its top at y = 0, so boxes 2 high centred at y = 1 stand
  // right on it.
  const std::string ground = R"({"id": "ground", "transform": {"position": [0, -0.5, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]})";
  WriteScene("s", "{\"objects\": [" + ground + ", " +
                      Body("locked", R"({"position": [0, 1, 0]})",
                           R"("lockRotationX": true, "lockRotationZ": true)", push, "[0.5, 2, 0.5]") +
                      ", " + Body("loose", R"({"position": [0, 1, 20]})", "", push, "[0.5, 2, 0.5]") + "]}");
  Load("s");
  RunFrames(60);
  const engine::Transform& locked = Object("locked").transform();
  const engine::Transform& loose = Object("loose").transform();
  // With x and z held at 0 the quaternion is a pure turn about y, which leaves the up direction
  // vertical. The 2 degrees leave room for the tilt of the last step, which no lock step has
  // undone yet.
  EXPECT_LT(Vector3::Angle(locked.up(), Vector3::up()), 2.0f);
  EXPECT_GT(Vector3::Angle(loose.up(), Vector3::up()), 30.0f);
  EXPECT_GT(Object("locked").GetComponent<Rigidbody>()->angularVelocity().y, 0.5f);
  // Flattened onto the ground, so that the angle measures the turn alone and not a tilt.
  const Vector3 heading = locked.forward();
  EXPECT_GT(Vector3::Angle(Vector3(heading.x, 0, heading.z), Vector3::forward()), 10.0f) << "it has turned";
  EXPECT_GT(locked.position().x, 0.5f) << "pushed along the ground";
}

TEST_F(AxisLockTest, WithoutARigidBodyItHoldsNothingAndSaysSoOnce) {
  WriteScene("s", R"({"objects": [{"id": "plain", "name": "plain", "transform": {"position": [1, 2, 3]},
      "components": [{"type": "AxisLock", "fields": {"lockPositionX": true, "lockRotationX": true}}]}]})");
  Load("s");
  // Ten frames contain several physics steps, so an error logged in each step would be counted
  // more than once.
  RunFrames(10);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "AxisLock on 'plain': no Rigidbody"), 1);
  // Nothing else may be logged either, so a missing body leads to this one line and no follow-up
  // errors.
  EXPECT_EQ(log().lines().size(), 1u);
}

}  // namespace
