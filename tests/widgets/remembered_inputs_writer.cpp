// The first run of the restart test, a program of its own so that what it
// remembers has to come back from the file:
//   ui_inputs_writer PREFS_FILE DATA_FOLDER
// loads the remembered-inputs scene from the data folder, types "Robin" into
// the name input's keyboard, steps the option cycler twice, and closes the store.

#include <iostream>
#include <memory>
#include <string>

#include "engine/data/data_source.hpp"
#include "engine/input/input_script.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/widgets/remembered_inputs_scene.hpp"
#include "widgets/vgui_text_input.hpp"
#include "widgets/widget_types.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: ui_inputs_writer PREFS_FILE DATA_FOLDER\n";
    return 2;
  }
  engine::RegisterEngineTypes();
  RegisterWidgetTypes();
  engine::detail::PreferenceStore& store = engine::detail::PreferenceStore::Instance();
  if (!store.Open(argv[1])) return 1;
  {
    engine::detail::Engine engine(engine::DataSource::OpenFolder(argv[2]));
    engine.LoadScene(std::string(inputs_test::kSceneName));
    engine.SetInputFeed(std::make_unique<engine::detail::InputScript>(
        engine::detail::InputScript::Parse("0.1 text Robin\n0.2 key return\n", "typing")));
    engine::GameObject* name = engine::GameObject::Find("Name");
    name->SendMessage("OpenKeyboard");
    engine::GameObject::Find("Option")->SendMessage("Next");
    engine::GameObject::Find("Option")->SendMessage("Next");
    for (int frame = 0; frame < 5; ++frame) engine.RunFrame(0.1);
    const std::string typed = name->GetComponent<VGUITextInput>()->GetText();
    if (typed != "Robin") {
      std::cerr << "the name input holds '" << typed << "'\n";
      return 1;
    }
  }
  store.Close();
  return 0;
}
