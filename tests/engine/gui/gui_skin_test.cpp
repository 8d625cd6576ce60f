/*
 * Checks how a GUI skin is read from JSON, how bad files are refused and how styles are looked up
 * by name. Parsing lays the file's values over the built-in defaults, and a mistake raises a
 * FormatError that says where it is. The last test takes the whole path through a data file, the
 * resource loader and the style lookup with its logged fallback.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "engine/gui/gui_skin.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/scene/resources.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::GUISkin;
using engine::TextAnchor;

TEST(GuiSkinTest, AFileChangesOnlyTheValuesItNames) {
  auto skin =
      GUISkin::Parse(R"({"button": {"fontSize": 16, "alignment": "LowerRight", "padding": [1, 2, 3, 4]},
      "customStyles": [{"name": "title", "textColor": [1, 0, 0]}]})",
                     "skins/s.json");
  const GUISkin defaults;
  EXPECT_EQ(skin->button.fontSize, 16.0f);
  EXPECT_EQ(skin->button.alignment, TextAnchor::LowerRight);
  // The third of the four padding numbers is the top, so the list doesn't start with it.
  EXPECT_EQ(skin->button.padding.top, 3);
  EXPECT_EQ(skin->button.backgroundColor, defaults.button.backgroundColor);
  EXPECT_EQ(skin->label.fontSize, defaults.label.fontSize);
  const engine::GUIStyle* title = skin->FindStyle("title");
  ASSERT_NE(title, nullptr);
  // Three numbers are enough for a colour: the missing alpha is filled in so that the result
  // equals plain red.
  EXPECT_EQ(title->textColor, Color::red());
  EXPECT_EQ(title->alignment, defaults.label.alignment) << "custom styles start from the label style";
  // A built-in style is found by name too, and the address shows that it is the skin's own member
  // and not a copy.
  EXPECT_EQ(skin->FindStyle("textField"), &skin->textField);
}

TEST(GuiSkinTest, BadFilesNameTheKeyAtFault) {
  struct Case {
    const char* json;
    const char* reason;
  };
  for (const Case& c :
       {Case{R"({"buton": {}})", "unknown key 'buton'"},
        Case{R"({"label": {"fontSize": -1}})", "label.fontSize"},
        Case{R"({"label": {"alignment": "Middle"}})", "label.alignment"},
        Case{R"({"box": {"textColor": [1]}})", "box.textColor"},
        Case{R"({"customStyles": [{"fontSize": 3}]})", "customStyles[0]: a custom style needs a name"},
        Case{R"({"customStyles": [{"name": "label"}]})", "the name 'label' is taken"},
        Case{"[1]", "one JSON object"}}) {
    try {
      GUISkin::Parse(c.json, "s.json");
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const engine::FormatError& error) {
      // The reason may stand anywhere in the message, which leaves room for other text around it.
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

class GuiSkinFileTest : public testing_support::EngineTest {};

TEST_F(GuiSkinFileTest, SkinsLoadAsAssetsAndAMissingStyleIsLogged) {
  engine::RegisterGuiTypes();
  // The asset name "skins/game" leaves out both the resources folder and the .json ending.
  WriteData("resources/skins/game.json", R"({"label": {"fontSize": 20}})");
  StartEngine();
  GUISkin* skin = engine::Resources::Load<GUISkin>("skins/game");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->label.fontSize, 20.0f);
  // GetStyle returns a reference and so needs a style to give back: for an unknown name it is the
  // skin's own label, with a log entry.
  EXPECT_EQ(&skin->GetStyle("nothing"), &skin->label);
  EXPECT_TRUE(log().Contains("has no style named 'nothing'"));
}

}  // namespace
