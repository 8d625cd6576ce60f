// Engine parts that hook into the frame, and the components that join and
// leave the running scene with their objects.

#include <gtest/gtest.h>

#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/subsystem.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Object;

// An engine-side component, as bodies and renderers are: no handlers of its
// own, only the participation notices.
class Member : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Member, engine::Component>& type) { type.Name("Member"); }

 protected:
  void OnParticipationBegin() override { Journal::Lines().push_back(name() + ".begin"); }
  void OnParticipationEnd() override { Journal::Lines().push_back(name() + ".end"); }
};

// The order is a template parameter so that each number makes a type of its own, and two recorders
// can live in one engine, which looks subsystems up by type.
template <int Order>
class Recorder : public engine::detail::Subsystem {
 public:
  int order() const override { return Order; }
  void AfterFixedUpdate() override { Note("fixed"); }
  void AfterLateUpdate() override { Note("late"); }
  void BeforeSceneTeardown() override {
    // a can be found only while the old scene still stands, so the text itself records whether the
    // hook came in time.
    Note(GameObject::Find("a") != nullptr ? "teardown with the old scene" : "teardown too late");
  }

 private:
  void Note(const std::string& what) { Journal::Lines().push_back(std::to_string(Order) + " " + what); }
};

class Participation : public testing_support::EngineTest {
 protected:
  Participation() {
    RegisterTestTypes();
    engine::RegisterType<Member>();
    WriteScene("s", R"({"objects": [
        {"id": "a", "components": [{"type": "Member"}, {"type": "Probe"}]},
        {"id": "b", "active": false, "components": [{"type": "Member"}]}]})");
    WriteScene("next", R"({"objects": []})");
  }
};

TEST_F(Participation, FollowsActivationAndDestructionAndComesBeforeTheBehaviours) {
  Load("s");
  // The begin notice comes before Awake, and further down the end notice comes after OnDisable, so
  // a member takes part for as long as its object's behaviours are switched on. b is inactive and
  // has not begun.
  EXPECT_EQ(Journal::Text(), "a.begin a.Awake a.OnEnable a.Start");
  GameObject& a = *GameObject::Find("a");
  GameObject* b = nullptr;
  for (GameObject* object : engine().scene().ObjectsInOrder()) {
    if (object->name() == "b") b = object;
  }
  ASSERT_NE(b, nullptr);

  Journal::Clear();
  b->set_active(true);
  a.set_active(false);
  // Repeating the same state changes nothing: the journal below has one OnDisable and one end for
  // a.
  a.set_active(false);
  EXPECT_EQ(Journal::Text(), "b.begin a.OnDisable a.end");

  Journal::Clear();
  Object::Destroy(&a);  // already out: nothing more to end
  Object::Destroy(b);
  // b is only marked as destroyed until the frame ends, so the pointer can still be used here.
  b->AddComponent<Member>();  // a destroyed object takes no new members
  EXPECT_EQ(Journal::Text(), "b.end");

  Journal::Clear();
  GameObject* c = GameObject::Create("c");
  c->AddComponent<Member>();
  // An object created at run time is active from the start, so its new member begins inside
  // AddComponent.
  EXPECT_EQ(Journal::Text(), "c.begin");
}

TEST_F(Participation, SubsystemsRunTheirHooksInOrderAtTheirPointsOfTheFrame) {
  Load("s");
  // The recorders are asked for in the order 200, 100, so the journal shows that order() decides
  // the sequence and not creation.
  engine().GetSubsystem<Recorder<200>>();
  engine().GetSubsystem<Recorder<100>>();
  // A second request returns the existing recorder, and FindSubsystem gives a pointer to that same
  // one.
  EXPECT_EQ(&engine().GetSubsystem<Recorder<100>>(), engine().FindSubsystem<Recorder<100>>());

  Journal::Clear();
  // A frame of 0.04 seconds holds two fixed steps, so the fixed hooks run twice, after the
  // behaviours of each step, and the late hooks once.
  RunFrames(1, 0.04);
  EXPECT_EQ(Journal::Text(),
            "a.FixedUpdate 100 fixed 200 fixed a.FixedUpdate 100 fixed 200 fixed a.Update a.LateUpdate "
            "100 late 200 late");

  Journal::Clear();
  engine().LoadScene("next");
  // Teardown hooks run before the old objects are disabled, while the scene is still whole.
  EXPECT_EQ(Journal::Text(),
            "100 teardown with the old scene 200 teardown with the old scene a.OnDisable a.end");
}

}  // namespace
}  // namespace scene_test
