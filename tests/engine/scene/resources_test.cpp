// Prefabs loaded by name from the resources folder.

#include <gtest/gtest.h>

#include "engine/scene/resources.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

class ResourcesByName : public testing_support::EngineTest {
 protected:
  // Nothing in the scene uses the two resources. The broken file therefore stays silent until a
  // test asks for it by name, which the empty log in the first test relies on.
  ResourcesByName() {
    RegisterTestTypes();
    WriteData("resources/gadgets/bell.json",
              R"({"objects": [{"id": "bell", "components": [{"type": "Probe", "fields": {"count": 4}}]}]})");
    WriteData("resources/broken.json", R"({"objects": [{"id": "x", "components": [{"type": "Gone"}]}]})");
    WriteScene("s", R"({"objects": []})");
    Load("s");
  }
};

TEST_F(ResourcesByName, LoadOncePerRunAndGiveNullForAMissingName) {
  // The name is the path below the resources folder without the .json ending.
  engine::GameObject* bell = engine::Resources::Load<engine::GameObject>("gadgets/bell");
  ASSERT_NE(bell, nullptr);
  EXPECT_TRUE(bell->IsTemplate());
  // Asking for a Probe gives the component on the very same template, so the second request did
  // not build another copy.
  EXPECT_EQ(engine::Resources::Load<Probe>("gadgets/bell"), bell->GetComponent<Probe>());
  EXPECT_EQ(engine::Resources::Load<Probe>("gadgets/bell")->count, 4);
  // A missing name is an ordinary answer and leaves the log empty; a file that exists but cannot
  // be built is logged, as the next test shows.
  EXPECT_EQ(engine::Resources::Load<engine::GameObject>("gadgets/horn"), nullptr);
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(ResourcesByName, ADamagedResourceIsLoggedAndGivesNull) {
  EXPECT_EQ(engine::Resources::Load<engine::GameObject>("broken"), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "resources/broken.json: object 'x': unknown component type 'Gone'"), 1);
}

}  // namespace
}  // namespace scene_test
