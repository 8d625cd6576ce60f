#pragma once
// Scenes for the popup, notice and text-list tests: tiny clips (in: 0.5 s, out: 0.25 s), a 0.1 s sound,
// the shared sound player, a receiver that notes when each message arrives, and frames of 0.25 s so that
// every due time falls on a frame.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_popup.hpp"

namespace popup_test {

// Notes the game time of every "Ping" it hears.
class PingRecorder final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PingRecorder, engine::MonoBehaviour>& type);
  void Ping();
  std::vector<float> times;
};

class PopupScene : public testing_support::EngineTest {
 protected:
  static constexpr double kFrame = 0.25;
  static constexpr const char* kSound = "sounds/in.wav";

  PopupScene();
  ~PopupScene() override;

  // Loads a receiver, the shared sound player and one popup object "Popup" of that type, with a child
  // "Text" (a label on a text mesh, which a notice shows its text on). The popup's fields are the
  // defaults below, then `fields` on top: show clip 0.5 s, hide clip 0.25 s, displayTime 1, message
  // "Ping" to the receiver at once.
  void LoadPopup(const nlohmann::json& fields = nlohmann::json::object(),
                 const std::string& type = "VGUIPopup");
  // Loads objects given as scene-file objects.
  void LoadObjects(const nlohmann::json& objects);
  // Touches from an input script.
  void Touches(const std::string& script);
  void Frames(int count) { RunFrames(count, kFrame); }

  engine::GameObject& Object(const std::string& name);
  template <class T>
  T& Get(const std::string& objectName) {
    T* component = Object(objectName).GetComponent<T>();
    EXPECT_NE(component, nullptr) << objectName;
    return *component;
  }
  VGUIPopup& popup() { return Get<VGUIPopup>("Popup"); }
  engine::Animation& animation() { return Get<engine::Animation>("Popup"); }
  std::vector<float>& pings() { return Get<PingRecorder>("Receiver").times; }
};

}  // namespace popup_test
