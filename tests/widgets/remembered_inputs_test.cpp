// The remembered name and option survive a restart: one program types and
// steps them into a preference file, and a new engine over that file starts
// with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/widgets/remembered_inputs_scene.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_option_cycler.hpp"
#include "widgets/vgui_text_input.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::detail::PreferenceStore;

class RememberedInputsTest : public testing_support::EngineTest {
 protected:
  // The scene names its components by type, so the widget types must be registered before a test
  // loads it.
  RememberedInputsTest() { RegisterWidgetTypes(); }

  // The data folder of the first run.
  void WriteFirstRunData() const {
    // The writer program gets a data folder of its own, with a registry and the scene. The second
    // run gets the same scene through WriteScene, so the preference file is what links the two
    // runs.
    std::filesystem::create_directories(data.path() / "scenes");
    std::ofstream(data.path() / "scenes" / "registry.json")
        << R"({"scenes": [")" << inputs_test::kSceneName << R"("]})";
    std::ofstream(data.path() / "scenes" / (std::string(inputs_test::kSceneName) + ".json"))
        << inputs_test::kScene;
  }
  static std::string Shown(const char* label) {
    // Neither lookup is checked, so the name must belong to a loaded object that has a VGUILabel.
    return GameObject::Find(label)->GetComponent<VGUILabel>()->GetText();
  }

  testing_support::TempDir folder;
  testing_support::TempDir data;
  // This is initialised from folder, so it must stay declared after it.
  std::string file = folder.File("prefs.sqlite");
};

TEST_F(RememberedInputsTest, NameAndOptionComeBackAfterARestart) {
  WriteFirstRunData();
  // The writer is a separate process that has ended before the file is opened here, so no static
  // state can carry the values over.
  const testing_support::ProgramResult written =
      testing_support::RunProgram(SLIPMARK_INPUTS_WRITER, {file, data.path().string()});
  ASSERT_EQ(written.exitCode, 0) << written.output;

  // The store must be open before the scene loads, because the inputs take up their remembered
  // values as they start.
  ASSERT_TRUE(PreferenceStore::Instance().Open(file));
  WriteScene(std::string(inputs_test::kSceneName), std::string(inputs_test::kScene));
  Load(std::string(inputs_test::kSceneName));
  const VGUITextInput& name = *GameObject::Find("Name")->GetComponent<VGUITextInput>();
  EXPECT_EQ(name.GetText(), "Robin");
  // The limit of 3 cuts only what the label shows; the input and the preference keep all five
  // letters.
  EXPECT_EQ(Shown("NameLabel"), "Rob");
  const VGUIOptionCycler& option = *GameObject::Find("Option")->GetComponent<VGUIOptionCycler>();
  // The index counts from 0, so 2 is the last of A, B and C.
  EXPECT_EQ(option.GetIndex(), 2);
  EXPECT_EQ(Shown("OptionLabel"), "C");
  EXPECT_EQ(VGUITextInput::GetSaved(std::string(inputs_test::kNameKey), ""), "Robin");
  // The fallback of 1 differs from the expected 2, as "" differs from "Robin" above, so a missing
  // key cannot pass.
  EXPECT_EQ(VGUIOptionCycler::GetSaved(std::string(inputs_test::kOptionKey), 1), 2);
}

}  // namespace
