/*
 * Builds small scenes from JSON and loads them into the test engine. The constructor registers the
 * types and writes the clips and the sound, so they are in place before a scene refers to them.
 * LoadPopup lays the caller's fields over its defaults and hands the objects to LoadObjects, which
 * writes and loads scene "s". Tests then reach the loaded objects by name through Object.
 */
#include "tests/widgets/popup_scene.hpp"

#include <memory>
#include <stdexcept>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/widget_types.hpp"

namespace popup_test {

using nlohmann::json;

void PingRecorder::Describe(engine::TypeBuilder<PingRecorder, engine::MonoBehaviour>& type) {
  // Messages find their method by this registered text, so it must stay equal to the "message"
  // field in LoadPopup.
  type.Name("PingRecorder").Operation("Ping", &PingRecorder::Ping);
}

void PingRecorder::Ping() { times.push_back(engine::Time::time()); }

PopupScene::PopupScene() {
  RegisterWidgetTypes();
  engine::RegisterType<PingRecorder>();
  // The lock is static and outlives each test, so it is cleared here and again in the destructor;
  // a popup left open would otherwise lock the inputs of the next test.
  VGUIElement::inputLocked = false;
  WriteData("clips/in.json", R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]})");
  WriteData("clips/out.json",
            R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1], [0.25, 0]]}]})");
  // 2205 samples at 22050 per second make 0.1 s.
  WriteData(kSound, audio_test::WavBytes(audio_test::Tone(2205, 22050, 440.0f), 1, 22050));
}

PopupScene::~PopupScene() { VGUIElement::inputLocked = false; }

void PopupScene::LoadObjects(const json& objects) {
  WriteScene("s", json{{"objects", objects}}.dump());
  Load("s");
}

void PopupScene::LoadPopup(const json& fields, const std::string& type) {
  json popupFields = {{"showClip", {{"asset", "clips/in.json"}}},
                      {"hideClip", {{"asset", "clips/out.json"}}},
                      {"displayTime", 1},
                      {"target", {{"ref", "receiver"}}},
                      {"message", "Ping"}};
  // Each key given replaces the whole default value: {"displayTime": 2} changes that one field,
  // while a new "target" replaces the entire reference and is not merged into it.
  popupFields.update(fields);
  LoadObjects(
      json::array({{{"id", "receiver"}, {"name", "Receiver"}, {"components", {{{"type", "PingRecorder"}}}}},
                   {{"id", "sound"}, {"name", "Sound"}, {"components", {{{"type", "GeneralSoundEffects"}}}}},
                   {{"id", "popup"},
                    {"name", "Popup"},
                    {"components",
                     {{{"type", "Animation"}, {"fields", {{"playAutomatically", false}}}},
                      {{"type", type}, {"fields", popupFields}}}}},
                   {{"id", "text"},
                    {"name", "Text"},
                    {"parent", "popup"},
                    {"components", {{{"type", "TextMesh"}}, {{"type", "VGUILabel"}}}}}}));
}

void PopupScene::Touches(const std::string& script) {
  engine().SetInputFeed(
      std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "touches")));
}

engine::GameObject& PopupScene::Object(const std::string& name) {
  for (engine::GameObject* object : engine().scene().ObjectsInOrder()) {
    if (object->name() == name) return *object;
  }
  ADD_FAILURE() << "no object " << name;
  // The function returns a reference and has no null to give, so after recording the failure it
  // must throw.
  throw std::runtime_error("no object " + name);
}

}  // namespace popup_test
