// Construction, Awake, Start, activity and destruction as the frame loop runs them.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/object.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Ref;

// Registers the test components and empties the journal before a test body runs. Most checks
// compare the whole journal text, so an expectation fixes which handlers ran, their order, and
// that nothing else was written.
class Lifecycle : public testing_support::EngineTest {
 protected:
  // Types must be known before a scene that names them is loaded. The journal is one static list,
  // so lines from an earlier test in the same process would otherwise still be in it.
  Lifecycle() {
    RegisterTestTypes();
    Journal::Clear();
  }
  // The object must exist and be active: the result of Find is dereferenced directly, and Find
  // does not return inactive objects.
  static Probe* ProbeOn(const char* name) { return GameObject::Find(name)->GetComponent<Probe>(); }
  // Frames of one fixed step each.
  void Step(int frames) { RunFrames(frames, engine::detail::Clock::kFixedStep); }
};

// Three objects: a, its child b (inactive at load) and c; each has a Probe.
constexpr const char* kThreeProbes = R"({"objects": [
  {"id": "a", "components": [{"type": "Probe"}]},
  {"id": "b", "parent": "a", "active": false, "components": [{"type": "Probe"}]},
  {"id": "c", "components": [{"type": "Probe"}]}
]})";

TEST_F(Lifecycle, LoadWakesEveryActiveObjectBeforeAnyStartAndDefersInactiveOnes) {
  WriteScene("s", kThreeProbes);
  Load("s");
  // Awake and OnEnable come as a pair per object, then Start follows in a second pass. Load has
  // already run Start, so the step below begins with FixedUpdate. b writes nothing because its own
  // flag is off.
  EXPECT_EQ(Journal::Text(), "a.Awake a.OnEnable c.Awake c.OnEnable a.Start c.Start");
  Journal::Clear();
  Step(1);
  EXPECT_EQ(Journal::Text(), "a.FixedUpdate c.FixedUpdate a.Update c.Update a.LateUpdate c.LateUpdate");
}

TEST_F(Lifecycle, AwakeRunsInsideTheFirstActivationAndStartBeforeTheNextStep) {
  WriteScene("s", kThreeProbes);
  Load("s");
  Step(1);
  // a turns b on in its Update; b wakes inside that call and starts before
  // LateUpdate in the same frame, and steps from the next frame on.
  ProbeOn("a")->When("Update") = [](Probe& probe) {
    // The two markers bracket the call: b.Awake and b.OnEnable landing between them shows that
    // set_active wakes the object before it returns.
    Journal::Lines().push_back("activate");
    probe.transform().GetChild(0)->gameObject().set_active(true);
    Journal::Lines().push_back("returned");
    probe.When("Update") = nullptr;
  };
  Journal::Clear();
  Step(1);
  // b has neither FixedUpdate nor Update in this frame, and its Start waits until the Update pass
  // is over. Its LateUpdate falls between those of a and c, its place in the scene, not last as
  // the newest to join.
  EXPECT_EQ(Journal::Text(),
            "a.FixedUpdate c.FixedUpdate a.Update activate b.Awake b.OnEnable returned c.Update b.Start "
            "a.LateUpdate b.LateUpdate c.LateUpdate");
}

TEST_F(Lifecycle, AnObjectHiddenByAnEarlierAwakeNeitherWakesNorStartsUntilShown) {
  // The reference to c is already resolved when a wakes, so a's Awake can switch c off before c's
  // own turn comes.
  WriteScene("s", R"({"objects": [
    {"id": "a", "components": [{"type": "Probe", "fields": {"hideOtherOnAwake": true, "other": {"ref": "c"}}}]},
    {"id": "c", "components": [{"type": "Probe"}]}
  ]})");
  Load("s");
  Step(1);
  EXPECT_EQ(Journal::Text(), "a.Awake a.OnEnable a.Start a.FixedUpdate a.Update a.LateUpdate");
  Journal::Clear();
  // Goes through a's reference because Find would not return the hidden c.
  ProbeOn("a")->other->set_active(true);
  Step(1);
  // c is shown between two frames, so its Start precedes FixedUpdate and it takes part in the full
  // frame. An object switched on during Update, as in the test above, gets only LateUpdate in that
  // frame.
  EXPECT_EQ(Journal::Text(), "c.Awake c.OnEnable c.Start a.FixedUpdate c.FixedUpdate a.Update c.Update a.LateUpdate c.LateUpdate");
}

// A child of an inactive parent still runs: its handlers depend on its own flag and not on those
// of its ancestors.
TEST_F(Lifecycle, ActivityIsTheObjectsOwnFlag) {
  WriteScene("s", R"({"objects": [
    {"id": "parent", "active": false},
    {"id": "child", "parent": "parent", "components": [{"type": "Probe"}]}
  ]})");
  Load("s");
  Journal::Clear();
  Step(1);
  EXPECT_EQ(Journal::Text(), "child.FixedUpdate child.Update child.LateUpdate");
}

TEST_F(Lifecycle, RecursiveActivationSetsDescendantsDeepestFirst) {
  WriteScene("s", R"({"objects": [
    {"id": "root", "active": false, "components": [{"type": "Probe"}]},
    {"id": "a", "parent": "root", "active": false, "components": [{"type": "Probe"}]},
    {"id": "a1", "parent": "a", "active": false, "components": [{"type": "Probe"}]},
    {"id": "b", "parent": "root", "active": false, "components": [{"type": "Probe"}]}
  ]})");
  Load("s");
  Journal::Clear();
  // Find sees only active objects, so the root is looked up in the scene.
  GameObject* root = nullptr;
  for (GameObject* object : engine().scene().ObjectsInOrder()) {
    if (object->name() == "root") root = object;
  }
  ASSERT_NE(root, nullptr);
  root->SetActiveRecursively(true);
  // Children come before their parent and siblings keep file order: a1, a, b, root. Switching off
  // walks the tree the same way, not in reverse.
  EXPECT_EQ(Journal::Text(), "a1.Awake a1.OnEnable a.Awake a.OnEnable b.Awake b.OnEnable root.Awake root.OnEnable");
  Journal::Clear();
  root->SetActiveRecursively(false);
  EXPECT_EQ(Journal::Text(), "a1.OnDisable a.OnDisable b.OnDisable root.OnDisable");
}

TEST_F(Lifecycle, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
  WriteScene("s", kThreeProbes);
  Load("s");
  // Refs are held instead of raw pointers because they can still be tested once the objects behind
  // them are gone.
  Ref<Probe> a = ProbeOn("a");
  Ref<Probe> c = ProbeOn("c");
  // b is inactive, so it is reached through its parent's transform instead of by name.
  Ref<GameObject> b = &a->transform().GetChild(0)->gameObject();
  const auto liveBefore = engine::detail::ObjectTable::Instance().liveCount();
  // c destroys a (and with it b) in its Update; a's later handlers stop at once.
  c->When("Update") = [a](Probe&) {
    GameObject* object = &a->gameObject();
    engine::Object::Destroy(object);
    // The Ref already tests false here, inside the same Update that called Destroy.
    Journal::Lines().push_back(a ? "a-alive" : "a-gone");
  };
  Journal::Clear();
  Step(1);
  // a.OnDisable is written inside Destroy, ahead of the marker, and a.LateUpdate is missing
  // although a had run its Update in this frame. b goes without a line because it was never woken.
  EXPECT_EQ(Journal::Text(), "a.FixedUpdate c.FixedUpdate a.Update c.Update a.OnDisable a-gone c.LateUpdate");
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(a, nullptr);
  // Two objects, each with its Transform and a Probe.
  EXPECT_EQ(engine::detail::ObjectTable::Instance().liveCount(), liveBefore - 6);
  // Using a dead Ref throws instead of reaching into the freed Probe.
  EXPECT_THROW(a->Ping(), engine::NullReferenceError);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
  WriteScene("s", kThreeProbes);
  Load("s");
  Probe* probe = ProbeOn("c");
  Ref<GameObject> object = &probe->gameObject();
  engine::Object::Destroy(probe);
  // The frame has to end before the Probe is gone from the component list; the raw pointer must
  // not be used after this.
  Step(1);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  // The one component left is the Transform.
  EXPECT_EQ(object->components().size(), 1u);
}

TEST_F(Lifecycle, DestroyImmediateFreesAtOnce) {
  WriteScene("s", kThreeProbes);
  Load("s");
  GameObject* c = GameObject::Find("c");
  const auto liveBefore = engine::detail::ObjectTable::Instance().liveCount();
  engine::Object::DestroyImmediate(c->GetComponent<Probe>());
  // The journal still holds the lines from loading, so only the last one is checked.
  EXPECT_EQ(Journal::Lines().back(), "c.OnDisable");
  // No frame has run since the call, yet the count is already down by one: the Probe alone, while
  // its object stays.
  EXPECT_EQ(engine::detail::ObjectTable::Instance().liveCount(), liveBefore - 1);
  EXPECT_EQ(c->components().size(), 1u);
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeWakeAtOnceAndStartBeforeTheirFirstStep) {
  WriteScene("s", R"({"objects": [{"id": "holder"}]})");
  Load("s");
  Journal::Clear();
  GameObject::Find("holder")->AddComponent<Probe>();
  EXPECT_EQ(Journal::Text(), "holder.Awake holder.OnEnable");
  Step(1);
  // The journal was not cleared, so the first two lines are those of the AddComponent call. Start
  // waits for the next frame and comes before its FixedUpdate.
  EXPECT_EQ(Journal::Text(), "holder.Awake holder.OnEnable holder.Start holder.FixedUpdate holder.Update holder.LateUpdate");
}

TEST_F(Lifecycle, InstantiateClonesAPrefabWithItsValuesAndWakesItInsideTheCall) {
  WriteData("prefabs/car.json", R"({"objects": [
    {"id": "car", "components": [{"type": "Probe", "fields": {"count": 3, "other": {"ref": "wheel"}}}]},
    {"id": "wheel", "parent": "car", "transform": {"position": [1, 0, 0]}}
  ]})");
  WriteScene("s", R"({"objects": [
    {"id": "spawner", "components": [{"type": "Configured", "fields": {"prefabProbe": {"asset": "prefabs/car.json"}}}]}
  ]})");
  Load("s");
  auto* spawner = GameObject::Find("spawner")->GetComponent<Configured>();
  // The field has a component type, so the asset path yields the Probe on the prefab's object
  // instead of the object itself.
  Probe* prefab = spawner->prefabProbe.get();
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(prefab->gameObject().IsTemplate());
  Journal::Clear();

  // Given a component, Instantiate copies the whole object tree and returns the matching component
  // of the copy.
  Probe* clone = engine::Object::Instantiate(prefab, engine::Vector3(5, 0, 0), engine::Quaternion::Euler(0, 90, 0));
  ASSERT_NE(clone, nullptr);
  // Only car writes lines; wheel is cloned too but has no Probe.
  EXPECT_EQ(Journal::Text(), "car.Awake car.OnEnable");
  EXPECT_NE(clone, prefab);
  EXPECT_EQ(clone->count, 3);
  // The clone's reference points into the clone, not into the prefab.
  ASSERT_TRUE(clone->other);
  EXPECT_EQ(clone->other->transform().parent(), &clone->transform());
  // The wheel sits at (1, 0, 0) in the car. Turning 90 degrees about y takes that to (0, 0, -1),
  // and adding the car's (5, 0, 0) gives (5, 0, -1). The tolerance absorbs rounding in the
  // rotation.
  EXPECT_NEAR(clone->other->transform().position().z, -1.0f, 1e-5f);
  EXPECT_NEAR(clone->other->transform().position().x, 5.0f, 1e-5f);
  // The prefab itself never runs.
  Step(1);
  EXPECT_EQ(Journal::Text(), "car.Awake car.OnEnable car.Start car.FixedUpdate car.Update car.LateUpdate");
}

TEST_F(Lifecycle, InstantiateOfSomethingThatIsNoPrefabIsLoggedAndGivesNull) {
  WriteScene("s", kThreeProbes);
  Load("s");
  // a is an ordinary scene object, not a template. The misuse gives null and one logged error, not
  // an exception.
  EXPECT_EQ(engine::Object::Instantiate(ProbeOn("a")), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "is not the root of a prefab"), 1);
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveWithTheirWorldPose) {
  WriteScene("first", R"({"objects": [
    {"id": "rig", "transform": {"position": [0, 2, 0]}},
    {"id": "keeper", "parent": "rig", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Probe"}]},
    {"id": "gone", "components": [{"type": "Probe"}]}
  ]})");
  WriteScene("second", R"({"objects": [{"id": "fresh", "components": [{"type": "Probe"}]}]})");
  Load("first");
  Probe* keeper = ProbeOn("keeper");
  // Passing a component keeps its whole object, which is also taken out from under its parent,
  // since rig goes away with the first scene.
  engine::Object::DontDestroyOnLoad(keeper);
  EXPECT_EQ(keeper->transform().parent(), nullptr);
  // The world position survives the detaching: rig's (0, 2, 0) plus the local (1, 0, 0) gives (1,
  // 2, 0).
  EXPECT_EQ(keeper->transform().position(), engine::Vector3(1, 2, 0));
  Journal::Clear();
  engine().LoadScene("second");
  // keeper has no line at all: it is neither disabled nor woken a second time. The old scene's
  // objects are disabled before the new ones wake.
  EXPECT_EQ(Journal::Text(), "gone.OnDisable fresh.Awake fresh.OnEnable fresh.Start");
  // The same pointer comes back, so the object itself was carried over and not rebuilt.
  EXPECT_EQ(GameObject::Find("keeper")->GetComponent<Probe>(), keeper);
  EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

}  // namespace
}  // namespace scene_test
