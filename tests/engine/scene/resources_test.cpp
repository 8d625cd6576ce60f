// Prefabs loaded by name from the resources folder, and every loaded object of a type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/gui/gui_skin.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

class ResourcesByName : public testing_support::EngineTest {
 protected:
  // The types are registered before anything is loaded. "Gone" is deliberately never registered,
  // which is what makes the second file a damaged one, and the scene is empty so that objects can
  // come only from the resources folder.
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
  // The name is the path below the resources folder without its .json ending.
  engine::GameObject* bell = engine::Resources::Load<engine::GameObject>("gadgets/bell");
  ASSERT_NE(bell, nullptr);
  EXPECT_TRUE(bell->IsTemplate());
  // Asking for a component type gives the component on the same template. Equal pointers show that
  // the second load reuses the first one's object and doesn't build another.
  EXPECT_EQ(engine::Resources::Load<Probe>("gadgets/bell"), bell->GetComponent<Probe>());
  EXPECT_EQ(engine::Resources::Load<Probe>("gadgets/bell")->count, 4);
  EXPECT_EQ(engine::Resources::Load<engine::GameObject>("gadgets/horn"), nullptr);
  // A missing name is an ordinary answer and logs nothing, unlike a file that exists but can't be
  // read.
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(ResourcesByName, ADamagedResourceIsLoggedAndGivesNull) {
  EXPECT_EQ(engine::Resources::Load<engine::GameObject>("broken"), nullptr);
  // The caller gets only null, so the log entry has to name the file, the object and the unknown
  // type.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "resources/broken.json: object 'x': unknown component type 'Gone'"), 1);
}

// Compares addresses only, and takes a pointer to const so that const results of Load can be
// looked up too.
template <class T>
bool Holds(const std::vector<T*>& found, const T* object) {
  return std::find(found.begin(), found.end(), object) != found.end();
}

// An active and an inactive object, and a prefab and a skin that the scene does not use.
class AllLoadedObjects : public testing_support::EngineTest {
 protected:
  AllLoadedObjects() {
    RegisterTestTypes();
    engine::RegisterGuiTypes();
    WriteData("resources/gadgets/bell.json",
              R"({"objects": [{"id": "bell", "components": [{"type": "Probe"}]}]})");
    WriteData("resources/skins/plain.json", R"({"label": {"fontSize": 20}})");
    WriteScene("two", R"({"objects": [{"id": "on", "name": "on", "components": [{"type": "Probe"}]},
        {"id": "off", "name": "off", "active": false, "components": [{"type": "Probe"}]}]})");
    Load("two");
  }
};

TEST_F(AllLoadedObjects, ReachEveryLiveObjectButNotTheDestroyed) {
  engine::GameObject* on = engine::GameObject::Find("on");
  ASSERT_NE(on, nullptr);
  // Loading the prefab here is what brings the third Probe into memory for the counts below.
  const engine::GameObject* bell = engine::Resources::Load<engine::GameObject>("gadgets/bell");
  const engine::GUISkin* skin = engine::Resources::Load<engine::GUISkin>("skins/plain");
  ASSERT_NE(skin, nullptr);
  // Counted first because other textures may already be alive, so the test can rely only on the
  // difference.
  const std::size_t texturesBefore = engine::Resources::FindObjectsOfTypeAll<engine::Texture>().size();
  // Made directly by the test, with no scene or resource file behind it, and kept alive until the
  // end of the test.
  const auto picture = std::make_unique<engine::Texture2D>(2, 2);

  EXPECT_EQ(engine::Object::FindObjectsOfType<Probe>().size(), 1u) << "the scene lookup: active objects only";
  // The three are on "on", on "off" and on the bell prefab.
  EXPECT_EQ(engine::Resources::FindObjectsOfTypeAll<Probe>().size(), 3u) << "active, inactive and template";
  const std::vector<engine::GameObject*> objects =
      engine::Resources::FindObjectsOfTypeAll<engine::GameObject>();
  EXPECT_TRUE(Holds(objects, on));
  EXPECT_TRUE(Holds<engine::GameObject>(objects, bell));
  EXPECT_TRUE(Holds<engine::GUISkin>(engine::Resources::FindObjectsOfTypeAll<engine::GUISkin>(), skin))
      << "an asset the scene does not use";
  EXPECT_EQ(engine::Resources::FindObjectsOfTypeAll<engine::Texture>().size(), texturesBefore + 1)
      << "any live engine object, found through its base class";

  // Only the component is destroyed, not its object. No frame runs before the next count, so the
  // lookup must leave it out at once: the Probes of "off" and the prefab remain.
  engine::Object::Destroy(on->GetComponent<Probe>());
  EXPECT_EQ(engine::Resources::FindObjectsOfTypeAll<Probe>().size(), 2u) << "destroyed, though not yet freed";
}

}  // namespace
}  // namespace scene_test
