// The hierarchy and the world values derived from it.

#include <gtest/gtest.h>

#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The scenes are written before Load reads them, and the three pointers are looked up last because
// the objects exist only after loading. GoogleTest builds a new fixture for each test, so a test
// may move or reparent these objects freely.
class Transforms : public testing_support::EngineTest {
 protected:
  Transforms() {
    // Comes before any scene is loaded, because the tree scene names the type Probe.
    RegisterTestTypes();
    // A rig turned a quarter to the right and scaled 2, with a child 1 ahead.
    WriteScene("s", R"({"objects": [
      {"id": "rig", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
      {"id": "child", "parent": "rig", "transform": {"position": [0, 0, 1]}},
      {"id": "other", "transform": {"position": [0, 5, 0]}}
    ]})");
    // Each count is the probe's place in a depth-first walk, so a list of counts shows the order
    // directly. a1 is inactive, which makes 3 the value that tells active-only searches from full
    // ones.
    WriteScene("tree", R"({"objects": [
      {"id": "top", "components": [{"type": "Probe", "fields": {"count": 1}}]},
      {"id": "a", "parent": "top", "components": [{"type": "Probe", "fields": {"count": 2}}]},
      {"id": "a1", "parent": "a", "active": false, "components": [{"type": "Probe", "fields": {"count": 3}}]},
      {"id": "b", "parent": "top", "components": [{"type": "Probe", "fields": {"count": 4}}]},
      {"id": "b1", "parent": "b", "components": [{"type": "Probe", "fields": {"count": 5}},
                                                 {"type": "Probe", "fields": {"count": 6}}]}
    ]})");
    Load("s");
    rig = &GameObject::Find("rig")->transform();
    child = &GameObject::Find("child")->transform();
    other = &GameObject::Find("other")->transform();
  }
  // Borrowed from scene s, not owned; a test that loads another scene has to look up its own
  // objects.
  Transform* rig = nullptr;
  Transform* child = nullptr;
  Transform* other = nullptr;
};

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the quarter turn makes
  // it (2, 0, 0), and the rig's position brings it to (12, 0, 0).
  ExpectNear(child->position(), Vector3(12, 0, 0));
  ExpectNear(child->forward(), Vector3(1, 0, 0));
  ExpectNear(child->right(), Vector3(0, 0, -1));
  ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
  ExpectNear(rig->TransformPoint(Vector3(0, 1, 1)), Vector3(12, 2, 0));
  ExpectNear(rig->InverseTransformPoint(Vector3(12, 2, 0)), Vector3(0, 1, 1));
  // Directions are turned but not scaled, so the result has length 1 although the rig's scale is
  // 2.
  ExpectNear(rig->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
  ExpectNear(rig->InverseTransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, 1));
}

TEST_F(Transforms, WritingWorldValuesMovesTheLocalOnes) {
  child->set_position(Vector3(10, 4, 0));
  // The inverse of the parent chain: (10, 4, 0) less the rig's position is (0, 4, 0), the turn
  // about y leaves that alone, and halving it gives (0, 2, 0).
  ExpectNear(child->localPosition(), Vector3(0, 2, 0));
  child->set_rotation(Quaternion::identity());
  ExpectNear(child->forward(), Vector3(0, 0, 1));
  // To face world z under a rig turned 90 degrees, the child has to hold the opposite turn, which
  // takes z to -x.
  ExpectNear(child->localRotation() * Vector3(0, 0, 1), Vector3(-1, 0, 0));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseAndPutsTheChildLast) {
  const Vector3 before = child->position();
  child->SetParent(other);
  ExpectNear(child->position(), before);
  ExpectNear(child->forward(), Vector3(1, 0, 0));
  // The new parent has scale 1, so the child's own scale must become 2 to keep the size it had
  // under the rig.
  ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
  EXPECT_EQ(other->GetChild(0), child);
  EXPECT_EQ(rig->childCount(), 0);
  child->SetParent(nullptr);
  EXPECT_EQ(child->parent(), nullptr);
  ExpectNear(child->position(), before);
}

TEST_F(Transforms, AParentInsideTheOwnSubtreeIsRefused) {
  rig->SetParent(child);
  // The refused call changes nothing: the rig stays a root and one error is logged, with no
  // exception.
  EXPECT_EQ(rig->parent(), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "cannot become a child of its own descendant"), 1);
}

TEST_F(Transforms, LookAtTurnsForwardToThePointAndIgnoresItsOwnPosition) {
  other->LookAt(Vector3(0, 5, -3));
  ExpectNear(other->forward(), Vector3(0, 0, -1));
  ExpectNear(other->up(), Vector3(0, 1, 0));
  const Quaternion kept = other->rotation();
  // A target at its own position gives no direction to face, so the rotation must stay as it was.
  other->LookAt(other->position());
  EXPECT_EQ(other->rotation(), kept);
}

TEST_F(Transforms, RotateTurnsAboutTheOwnOrTheWorldAxes) {
  // Pitched down, then turned about its own y, which now lies along world z.
  other->set_rotation(Quaternion::Euler(90, 0, 0));
  // About its own axes the yaw acts before the pitch: forward goes from z to x, and the pitch
  // about x leaves it there. Right goes to -z, which the pitch lifts to +y.
  other->Rotate(0, 90, 0);
  ExpectNear(other->forward(), Vector3(1, 0, 0));
  ExpectNear(other->right(), Vector3(0, 1, 0));
  // About world y instead, a downward forward stays downward.
  other->set_rotation(Quaternion::Euler(90, 0, 0));
  other->Rotate(0, 90, 0, engine::Space::World);
  ExpectNear(other->forward(), Vector3(0, -1, 0));
  ExpectNear(other->right(), Vector3(0, 0, -1));
  // With no rotation the own and world axes coincide, so this shows that the world variant does
  // turn an object whose forward is not along y.
  other->set_rotation(Quaternion::identity());
  other->Rotate(0, 90, 0, engine::Space::World);
  ExpectNear(other->forward(), Vector3(1, 0, 0));
}

TEST_F(Transforms, ComponentsInChildrenComeOwnFirstThenDepthFirstInChildOrder) {
  engine().LoadScene("tree");
  GameObject* top = GameObject::Find("top");
  auto counts = [](const std::vector<Probe*>& probes) {
    std::vector<int> values;
    for (Probe* probe : probes) values.push_back(probe->count);
    return values;
  };
  // Passing true includes inactive objects. The a branch is finished before b starts, and the two
  // probes on b1 keep their order in the file.
  EXPECT_EQ(counts(top->GetComponentsInChildren<Probe>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(counts(top->GetComponentsInChildren<Probe>()), (std::vector<int>{1, 2, 4, 5, 6}));
  // The object's own probe wins over the one on its child a1.
  EXPECT_EQ(GameObject::Find("a")->GetComponentInChildren<Probe>()->count, 2);
  // The search over all objects also passes over the inactive a1, leaving five of the six probes.
  EXPECT_EQ(engine::Object::FindObjectsOfType<Probe>().size(), 5u);
}

}  // namespace
}  // namespace scene_test
