// Triggers and contacts: enter messages on both objects once per new overlap
// or touch, pairs that never touch, and no contact work outside the step.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;
using Names = std::vector<std::string>;

// A ground whose top is at y = 0, with a ContactLog and a disabled one.
const char* kGround = R"({"id": "ground", "name": "ground", "transform": {"position": [0, -0.5, 0]},
    "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}, {"type": "ContactLog"},
                   {"type": "ContactLog", "enabled": false}]})";

class ContactTest : public PhysicsTest {
 protected:
  // Runs frames of 0.02 s one by one, each of which the tests count as one physics step, so 100
  // steps stand for 2 s.
  void RunSteps(int count) {
    for (int i = 0; i < count; ++i) RunFrames(1, 0.02);
  }
  // The index chooses among several logs on one object: on the ground 0 is the enabled one and 1
  // the disabled one. A missing log throws from at(), but an object that is not found is
  // dereferenced, so the name must exist.
  static ContactLog& Log(const std::string& object, std::size_t index = 0) {
    return *GameObject::Find(object)->GetComponents<ContactLog>().at(index);
  }
};

TEST_F(ContactTest, ABodyLandingTellsBothObjectsOnceWithTheImpactVelocity) {
  LoadObjects(std::string(kGround) + R"(,
    {"id": "ball", "name": "ball", "transform": {"position": [0, 1.0, 0]},
     "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  // The fall of 0.5 m takes about 0.32 s, so the ball lies on the ground for most of these 2 s. A
  // message repeated for a lasting contact would show up as further entries.
  RunSteps(100);
  ASSERT_EQ(Log("ball").Names(), Names{"collision ground"});
  ASSERT_EQ(Log("ground").Names(), Names{"collision ball"});
  EXPECT_TRUE(Log("ground", 1).entries.empty()) << "a disabled behaviour hears nothing";
  // Falling 0.5 m: about sqrt(2 g h) = 3.1 m/s, within one step of it.
  const Vector3 impact = Log("ball").entries[0].relativeVelocity;
  // The tolerance allows for one step of gravity, 9.81 x 0.02 = 0.196 m/s, and a little more.
  EXPECT_NEAR(impact.y, -3.1f, 0.25f);
  // Each side gets the velocity from its own point of view, so the two are exact opposites.
  EXPECT_EQ(Log("ground").entries[0].relativeVelocity, impact * -1.0f);
  EXPECT_GT(Log("ball").entries[0].contacts, 0u);
  EXPECT_NEAR(GameObject::Find("ball")->transform().position().y, 0.5f, 0.02f) << "resting on the ground";
}

TEST_F(ContactTest, TheImpactVelocityIsTheOneBeforeTheResponseFromAnyHeight) {
  // Some of these drops end a step just short of the ground, where Bullet
  // already stops the ball; the message must still carry the falling speed.
  const std::vector<float> heights = {0.274f, 0.311f, 0.422f, 0.607f, 0.829f, 1.088f};
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // The ball rests with its centre at 0.5, so starting at 0.5 plus the height makes the height
    // the distance fallen.
    const std::string ball = R"({"id": "ball", "name": "ball", "transform": {"position": [0, )" +
                             std::to_string(0.5f + heights[i]) + R"(, 0]}, "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})";
    WriteScene("drop" + std::to_string(i), "{\"objects\": [" + std::string(kGround) + ", " + ball + "]}");
  }
  for (std::size_t i = 0; i < heights.size(); ++i) {
    SCOPED_TRACE(heights[i]);
    Load("drop" + std::to_string(i));
    // The longest drop, 1.088 m, takes about 0.47 s or 24 steps, so all of them have landed within
    // these 40.
    RunSteps(40);
    ASSERT_EQ(Log("ball").Names(), Names{"collision ground"});
    const float falling = std::sqrt(2.0f * 9.81f * heights[i]);
    // For 0.274 m the expected speed is sqrt(2 x 9.81 x 0.274) = 2.32 m/s. The margin is what
    // gravity adds in one step, so a speed already cut by the landing would fail.
    EXPECT_NEAR(Log("ball").entries[0].relativeVelocity.y, -falling, 9.81f * 0.02f);
  }
}

TEST_F(ContactTest, ABodyComesToRestOnATriangleMesh) {
  // Two triangles make a square of 20 x 20 m, both wound so that (b - a) x (c - a) points up. The
  // ball comes down at x = 0.5, z = 0.2, beside their shared diagonal, on the second one.
  LoadObjects(R"({"id": "floor", "name": "floor", "components": [{"type": "MeshCollider", "fields": {
                    "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10], [10, 0, -10]],
                    "triangles": [0, 1, 2, 0, 2, 3]}}]},
                 {"id": "ball", "name": "ball", "transform": {"position": [0.5, 1.5, 0.2]},
                  "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  RunSteps(100);
  EXPECT_EQ(Log("ball").Names(), Names{"collision floor"});
  EXPECT_NEAR(GameObject::Find("ball")->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, AColliderOnAChildIsPartOfItsAncestorsBody) {
  LoadObjects(std::string(kGround) + R"(,
    {"id": "car", "name": "car", "transform": {"position": [0, 2, 0]},
     "components": [{"type": "Rigidbody"}, {"type": "ContactLog"}]},
    {"id": "shell", "name": "shell", "parent": "car", "transform": {"position": [0, 0, 1]},
     "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]})");
  GameObject& car = *GameObject::Find("car");
  GameObject& shell = *GameObject::Find("shell");
  engine::Rigidbody& body = *car.GetComponent<engine::Rigidbody>();
  // The shell has no Rigidbody of its own, so its collider belongs to the nearest one above it,
  // the car's.
  EXPECT_EQ(shell.GetComponent<engine::Collider>()->attachedRigidbody(), &body);
  // The car at (0, 2, 0) plus the shell's local (0, 0, 1). The car has no collider itself, so the
  // centre of mass lies outside its own position.
  EXPECT_EQ(body.worldCenterOfMass(), Vector3(0.0f, 2.0f, 1.0f)) << "the centre of its only collider";
  RunSteps(100);
  EXPECT_NEAR(shell.transform().position().y, 0.5f, 0.02f) << "the child's box rests on the ground";
  // With the centre of mass over the box the body lands flat. Were it at the car's own position, 1
  // m to the side, the body would tip over and z would change.
  EXPECT_NEAR(car.transform().position().z, 0.0f, 1e-3f);
  EXPECT_EQ(Log("shell").Names(), Names{"collision ground"});
  EXPECT_EQ(Log("car").Names(), Names{"collision ground"}) << "the body's object hears it too";
}

TEST_F(ContactTest, ATriggerTellsBothObjectsOnceAndDoesNotStopTheBody) {
  LoadObjects(R"({"id": "gate", "name": "gate", "transform": {"position": [0, -2, 0]},
                  "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
                                 {"type": "ContactLog"}]},
                 {"id": "ball", "name": "ball", "transform": {"position": [0, 1, 0]},
                  "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  // The gate reaches from y = -4 to 0. In 3 s of free fall the ball drops about 44 m, so being
  // below -10 means that the gate did not hold it, and one entry means that the whole passage was
  // told once.
  RunSteps(150);
  EXPECT_EQ(Log("gate").Names(), Names{"trigger ball"});
  EXPECT_EQ(Log("ball").Names(), Names{"trigger gate"});
  EXPECT_LT(GameObject::Find("ball")->transform().position().y, -10.0f) << "it fell through";
}

TEST_F(ContactTest, ATriggerOnAMovingBodyReportsWhatItPassesButNotItsOwnBody) {
  LoadObjects(R"({"id": "post", "name": "post", "transform": {"position": [0, 0, 3]},
                  "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]},
                 {"id": "car", "name": "car", "components": [
                   {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider",
                    "fields": {"radius": 0.2}}, {"type": "ContactLog"}]},
                 {"id": "sensor", "name": "sensor", "parent": "car", "transform": {"position": [0, 0, 0]},
                  "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 3, 3]}},
                                 {"type": "ContactLog"}]})");
  engine::Rigidbody& body = *GameObject::Find("car")->GetComponent<engine::Rigidbody>();
  body.set_velocity({0.0f, 0.0f, 2.0f});
  // 30 steps at 2 m/s move the car 1.2 m. The sensor's front goes from 1.5 to 2.7, past the post's
  // near face at 2.5, while the front of the car's own sphere gets to 1.4.
  RunSteps(30);  // the sensor reaches the post, the car itself does not yet
  // The sensor has enclosed the car's sphere since the start; the lack of a "trigger car" entry
  // shows that colliders of one body do not report each other.
  EXPECT_EQ(Log("sensor").Names(), Names{"trigger post"});
  EXPECT_EQ(Log("post").Names(), Names{"trigger sensor"});
  EXPECT_EQ(Log("car").Names(), Names{"trigger post"}) << "the body's object hears its trigger";
  EXPECT_FLOAT_EQ(body.velocity().z, 2.0f) << "a trigger does not push";
}

TEST_F(ContactTest, ATriggerFollowsABodyAddedToItsObjectLater) {
  LoadObjects(R"({"id": "post", "name": "post", "transform": {"position": [0, 0, 3]},
                  "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]},
                 {"id": "sensor", "name": "sensor", "components": [
                   {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "ContactLog"}]})");
  engine::Rigidbody& body = *GameObject::Find("sensor")->AddComponent<engine::Rigidbody>();
  // Set before any step has run, so the new body does not begin to fall and miss the post.
  body.useGravity = false;
  body.set_velocity({0.0f, 0.0f, 5.0f});
  // 5 m/s for 0.6 s is 3 m. The sensor's front starts at 0.5 and needs 2 m to reach the post, so
  // it only gets there if the trigger moves with its new body.
  RunSteps(30);
  EXPECT_GT(body.position().z, 2.0f);
  EXPECT_EQ(Log("sensor").Names(), Names{"trigger post"});
}

TEST_F(ContactTest, AnOverlapAfterLeavingIsNewAgain) {
  LoadObjects(R"({"id": "gate", "name": "gate",
                  "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "ContactLog"}]},
                 {"id": "ball", "name": "ball",
                  "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]})");
  // The ball starts inside the gate, and three steps of staying there must give one entry, not
  // three.
  RunSteps(3);
  EXPECT_EQ(Log("gate").Names(), Names{"trigger ball"});
  GameObject& ball = *GameObject::Find("ball");
  ball.transform().set_position({10.0f, 0.0f, 0.0f});
  // These steps let the overlap end. Without them the simulation would never see the ball outside
  // the gate.
  RunSteps(3);
  // The ball comes back while inactive, so the second overlap begins with its activation and not
  // with a movement.
  ball.SetActive(false);
  ball.transform().set_position({0.0f, 0.0f, 0.0f});
  ball.SetActive(true);
  RunSteps(3);
  EXPECT_EQ(Log("gate").Names(), (Names{"trigger ball", "trigger ball"}));
}

// Does one thing to the scene when its behaviour first hears of a contact.
class Reaction : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Reaction, engine::MonoBehaviour>& type) { type.Name("Reaction"); }
  // Static because the scene creates the components, which leaves a test no instance to hand the
  // action to. It must be set before the scene loads, and all instances share it.
  static inline std::function<void(GameObject& self, GameObject& other)> act;
  void OnTriggerEnter(engine::Collider& other) override { React(other.gameObject()); }
  void OnCollisionEnter(const engine::Collision& collision) override { React(*collision.gameObject); }

 private:
  void React(GameObject& other) {
    // The flag is set before the action runs, so messages that arrive during the action, or after
    // it, do not start it again.
    if (!std::exchange(acted_, true)) act(gameObject(), other);
  }
  bool acted_ = false;
};

TEST_F(ContactTest, HandlersMayDestroyDeactivateAndAddCollidersMidDelivery) {
  engine::RegisterType<Reaction>();
  using Act = std::function<void(GameObject&, GameObject&)>;
  // The ball and the ground both carry a Reaction and share one action, so the name picks which of
  // them acts. The lambda copies its captures because it outlives this call.
  auto by = [](const char* actor, Act act) {
    return [actor, act](GameObject& self, GameObject& other) {
      if (self.name() == actor) act(self, other);
    };
  };
  struct Case {
    const char* name;
    Act act;
    std::function<bool()> done;
  };
  // The ground's ContactLog comes after its Reaction: once the ground has
  // destroyed the ball, it must not hear of it.
  const std::vector<Case> cases = {
      {"the ball destroys the ground",
       by("ball", [](GameObject&, GameObject& other) { engine::Object::Destroy(&other); }),
       [] { return GameObject::Find("ball") != nullptr && GameObject::Find("ground") == nullptr; }},
      {"the ball destroys the ground at once",
       by("ball", [](GameObject&, GameObject& other) { engine::Object::DestroyImmediate(&other); }),
       [] { return GameObject::Find("ground") == nullptr; }},
      {"the ground destroys the ball",
       by("ground", [](GameObject&, GameObject& other) { engine::Object::Destroy(&other); }),
       [] { return GameObject::Find("ball") == nullptr && Log("ground").entries.empty(); }},
      {"the ball deactivates itself",
       by("ball", [](GameObject& self, GameObject&) { self.SetActive(false); }),
       [] { return GameObject::Find("ball") == nullptr; }},
      {"the ball adds a collider to itself",
       by("ball", [](GameObject& self, GameObject&) { self.AddComponent<engine::BoxCollider>(); }),
       [] { return GameObject::Find("ball")->GetComponents<engine::Collider>().size() == 2; }},
  };
  // Writes ten scenes, each case once as a contact and once as a trigger. to_string turns the bool
  // into 0 or 1, so the names run from react00 to react14, and the loop below builds them in the
  // same way.
  for (const bool trigger : {false, true}) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string ground = std::string(R"({"id": "ground", "name": "ground",
        "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider",
        "fields": {"size": [40, 1, 40], "isTrigger": )") +
                                 (trigger ? "true" : "false") +
                                 R"(}}, {"type": "Reaction"}, {"type": "ContactLog"}]})";
      // The ball starts 0.1 m above the ground and touches it after about 0.14 s, or 7 to 8 steps.
      // That leaves the rest of the 20 steps for trouble after the handler to show.
      const std::string ball = R"({"id": "ball", "name": "ball", "transform": {"position": [0, 0.6, 0]},
        "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "Reaction"}]})";
      WriteScene("react" + std::to_string(trigger) + std::to_string(i),
                 "{\"objects\": [" + ground + ", " + ball + "]}");
    }
  }
  for (const bool trigger : {false, true}) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].name) + (trigger ? " in a trigger" : " on a contact"));
      Reaction::act = cases[i].act;
      // Counted before the load, so an error logged while loading, while delivering the message or
      // in the steps after it makes the numbers differ.
      const std::size_t lines = log().lines().size();
      Load("react" + std::to_string(trigger) + std::to_string(i));
      RunSteps(20);
      EXPECT_TRUE(cases[i].done());
      EXPECT_EQ(log().lines().size(), lines) << log().lines().back().message;
    }
  }
}

// Two boxes overlapping by 0.8, kept hidden under a holder until a test
// shows them.
const char* kPair = R"({"id": "holder", "name": "holder"},
  {"id": "a", "name": "a", "parent": "holder", "active": false,
   "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"},
                  {"type": "ContactLog"}]},
  {"id": "b", "name": "b", "parent": "holder", "active": false, "transform": {"position": [0.2, 0, 0]},
   "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"},
                  {"type": "ContactLog"}]})";

class PairTest : public ContactTest {
 protected:
  PairTest() {
    LoadObjects(kPair);
    engine::Transform& holder = GameObject::Find("holder")->transform();
    // Goes through the holder because GameObject::Find does not find inactive objects, and both
    // boxes start inactive. The order of the children is their order in the scene.
    a_ = &holder.GetChild(0)->gameObject();
    b_ = &holder.GetChild(1)->gameObject();
  }
  void Show(bool active) {
    a_->SetActive(active);
    b_->SetActive(active);
  }
  engine::Collider& collider(GameObject& object) { return *object.GetComponent<engine::Collider>(); }
  // True as soon as either box has moved outwards from where it started, at 0 and 0.2, by however
  // little.
  bool Apart() const { return a_->transform().position().x < 0.0f || b_->transform().position().x > 0.2f; }

  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
};

TEST_F(PairTest, ObjectsActivatedOnTopOfEachOtherArePushedApartOnlyInTheStep) {
  Show(true);
  // A query makes physics look at the newly shown colliders without a step. The exact comparisons
  // below show that it moves neither box.
  Physics::RaycastAll(Vector3(-5.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f);
  EXPECT_EQ(a_->transform().position(), Vector3::zero());
  EXPECT_EQ(b_->transform().position(), Vector3(0.2f, 0.0f, 0.0f));
  // One step is enough both to push the boxes apart and to deliver the message to each side.
  RunSteps(1);
  EXPECT_TRUE(Apart());
  EXPECT_EQ(Log("a").Names(), Names{"collision b"});
  EXPECT_EQ(Log("b").Names(), Names{"collision a"});
}

TEST_F(PairTest, AnIgnoredPairNeverTouchesAndStaysIgnoredAcrossDeactivation) {
  Show(true);
  Physics::IgnoreCollision(collider(*a_), collider(*b_));
  Physics::IgnoreCollision(collider(*b_), collider(*a_));  // again, the other way round: no change
  RunSteps(10);
  // Hiding and showing takes the colliders out and puts them back, which must not lose the ignored
  // pair.
  Show(false);
  Show(true);
  RunSteps(10);
  EXPECT_FALSE(Apart());
  EXPECT_TRUE(Log("a").entries.empty());
  EXPECT_TRUE(Log("b").entries.empty());
  EXPECT_TRUE(Physics::GetIgnoreCollision(collider(*a_), collider(*b_)));

  // One undo is enough after two calls to ignore, so the pair is either ignored or not, and
  // repeated calls do not add up.
  Physics::IgnoreCollision(collider(*a_), collider(*b_), false);
  // The boxes have overlapped all along, so the first step after the undo already finds a new
  // touch.
  RunSteps(1);
  EXPECT_TRUE(Apart()) << "undone, the pair touches again";
  EXPECT_EQ(Log("a").Names(), Names{"collision b"});
}

TEST_F(PairTest, IgnoringAPairThatAlreadyTouchesStopsIt) {
  Show(true);
  // Makes a real contact first, which pushes the boxes apart and leaves one entry in each log.
  RunSteps(1);
  Physics::IgnoreCollision(collider(*a_), collider(*b_));
  engine::Rigidbody& bodyA = *a_->GetComponent<engine::Rigidbody>();
  engine::Rigidbody& bodyB = *b_->GetComponent<engine::Rigidbody>();
  // The push has left both bodies moving. With the velocities cleared and gravity off, nothing but
  // a contact response could move them in the steps below.
  bodyA.set_velocity(Vector3::zero());
  bodyB.set_velocity(Vector3::zero());
  // Puts b exactly on a, the deepest overlap there is, so a contact that was still alive would
  // part them at once.
  bodyB.set_position(a_->transform().position());
  RunSteps(5);
  EXPECT_EQ(b_->transform().position(), a_->transform().position());
  // The one entry dates from the step before the pair was ignored.
  EXPECT_EQ(Log("a").entries.size(), 1u);
}

}  // namespace
}  // namespace physics_test
