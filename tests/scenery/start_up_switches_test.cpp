// What acts once, at start-up: the renderer switch, and the empty behaviour
// that does nothing at all.

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/empty_behaviour.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

class StartUpSwitchesTest : public testing_support::EngineTest {
 protected:
  StartUpSwitchesTest() { RegisterSceneryTypes(); }
};

// The switch turns off only its target, once: turned on again, the renderer stays on. A switch without
// a target and the empty behaviour run without a fault.
TEST_F(StartUpSwitchesTest, RendererSwitchTurnsItsTargetOffOnceAtStart) {
  WriteScene("s", R"({"objects": [
      {"id": "shown", "name": "shown", "components": [{"type": "MeshRenderer"}]},
      {"id": "hidden", "name": "hidden", "components": [{"type": "MeshRenderer"}]},
      {"id": "switch", "name": "switch", "components": [
          {"type": "RendererSwitch", "fields": {"targetRenderer": {"ref": "hidden", "component": "MeshRenderer"}}},
          {"type": "RendererSwitch"},
          {"type": "EmptyBehaviour"}]}]})");
  Load("s");
  RunFrames(1);
  MeshRenderer& hidden = *GameObject::Find("hidden")->GetComponent<MeshRenderer>();
  EXPECT_FALSE(hidden.enabled);
  EXPECT_TRUE(GameObject::Find("shown")->GetComponent<MeshRenderer>()->enabled);
  hidden.enabled = true;
  RunFrames(3);
  EXPECT_TRUE(hidden.enabled);
  EXPECT_NE(GameObject::Find("switch")->GetComponent<EmptyBehaviour>(), nullptr);
  EXPECT_EQ(log().lines().size(), 0u);
}

}  // namespace
