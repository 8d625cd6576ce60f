// Text lists: lines placed by the numbers in their names, filled, hidden and shown again; misnamed lines
// and indexes without a line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/render/text_mesh.hpp"
#include "tests/widgets/popup_scene.hpp"
#include "widgets/vgui_text_list.hpp"
#include "widgets/vgui_text_list_line.hpp"

namespace popup_test {
namespace {

using engine::LogLevel;
using nlohmann::json;

// A list "List" whose lines are named as given, in that order, all active but the one named
// inactiveLine; each line has a label child "Text" and a plain child "Flag".
class TextLists : public PopupScene {
 protected:
  // Object ids are built from the index in lineNames, not from the name, so "parent" and "ref"
  // resolve whatever the names are, misnamed ones included.
  void LoadList(const std::vector<std::string>& lineNames, const std::string& inactiveLine = "") {
    json objects =
        json::array({{{"id", "list"}, {"name", "List"}, {"components", {{{"type", "VGUITextList"}}}}}});
    for (std::size_t i = 0; i < lineNames.size(); ++i) {
      const std::string n = std::to_string(i);
      // The pairs form an object naming a VGUILabel on another object of the scene; the line's
      // "label" field is filled from it.
      json label = {{"ref", "text" + n}, {"component", "VGUILabel"}};
      objects.push_back({{"id", "line" + n},
                         {"name", lineNames[i]},
                         {"active", lineNames[i] != inactiveLine},
                         {"parent", "list"},
                         {"components", {{{"type", "VGUITextListLine"}, {"fields", {{"label", label}}}}}}});
      // The label goes in before the flag, which makes it child 0 of its line and the flag child
      // 1. FlagOf counts on that order.
      objects.push_back({{"id", "text" + n},
                         {"name", "Text"},
                         {"parent", "line" + n},
                         {"components", {{{"type", "TextMesh"}}, {{"type", "VGUILabel"}}}}});
      objects.push_back({{"id", "flag" + n}, {"name", "Flag"}, {"parent", "line" + n}});
    }
    LoadObjects(objects);
  }
  VGUITextList& list() { return Get<VGUITextList>("List"); }
  // Reads the text from the mesh beside the label, so the tests check what is drawn and not what
  // the label has stored.
  static std::string TextOf(VGUITextListLine& line) {
    return line.label->GetComponent<engine::TextMesh>()->text;
  }
  // Climbs from the label to its line and takes the second child. The flag stands for content that
  // is not the label, and shows whether hiding a line reaches all of its children.
  static engine::GameObject& FlagOf(VGUITextListLine& line) {
    return line.label->transform().parent()->GetChild(1)->gameObject();
  }
};

// "LineN" takes slot N-1 even though the scene lists the lines out of order, and the inactive
// "Line2" is still found and placed.
TEST_F(TextLists, LinesTakeTheSlotsOfTheirNumbersWhateverOrderTheyAreFoundIn) {
  LoadList({"Line3", "Line1", "Line2", "Line5", "Line4"}, "Line2");
  ASSERT_EQ(list().LineCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list().GetLine(i)->name(), "Line" + std::to_string(i + 1));
  // Negative indexes count back from the end: with five lines -1 is slot 4 and -5 is slot 0. -9
  // would be slot -4 and is held at the first line, without an error.
  EXPECT_EQ(list().GetLine(-1)->name(), "Line5");
  EXPECT_EQ(list().GetLine(-5)->name(), "Line1");
  EXPECT_EQ(list().GetLine(-9)->name(), "Line1");
  EXPECT_EQ(log().Count(LogLevel::Error, ""), 0);

  // An index past the end is not held at the last line. It gives null and one error that names the
  // list.
  EXPECT_EQ(list().GetLine(5), nullptr);
  EXPECT_EQ(log().Count(LogLevel::Error, "List"), 1);
}

struct FillCase {
  const char* name;
  int texts;
};

// Runs the same check for fewer texts than lines, for more, and for none.
class TextListFill : public TextLists, public testing::WithParamInterface<FillCase> {};

TEST_P(TextListFill, LinesShowTheirTextsAndTheRestAreHidden) {
  LoadList({"Line3", "Line1", "Line2", "Line5", "Line4"});
  std::vector<std::string> texts;
  for (int i = 0; i < GetParam().texts; ++i) texts.push_back("t" + std::to_string(i));
  list().SetLines(texts);
  // With three texts, slots 0 to 2 are shown and 3 and 4 hidden. With seven, all five lines are
  // shown and "t5" and "t6" have no line to go to.
  for (int i = 0; i < 5; ++i) {
    VGUITextListLine& line = *list().GetLine(i);
    const bool filled = i < GetParam().texts;
    EXPECT_EQ(line.IsVisible(), filled) << i;
    EXPECT_EQ(FlagOf(line).active(), filled) << i;
    if (filled) {
      EXPECT_EQ(TextOf(line), texts[static_cast<std::size_t>(i)]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, TextListFill,
                         testing::Values(FillCase{"ThreeOfFive", 3}, FillCase{"SevenOfFive", 7},
                                         FillCase{"None", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLists, ItemsThatAreNoTextGiveTheirLineTheEmptyText) {
  LoadList({"Line1", "Line2", "Line3"});
  // The old text makes sure that the empty one found below was written by the call and was not
  // there from the start.
  list().GetLine(1)->SetText("old");
  list().SetLinesFromArray({"a", std::nullopt});
  EXPECT_EQ(TextOf(*list().GetLine(0)), "a");
  EXPECT_TRUE(list().GetLine(1)->IsVisible());
  EXPECT_EQ(TextOf(*list().GetLine(1)), "");
  EXPECT_FALSE(list().GetLine(2)->IsVisible());
}

// SetText on a hidden line brings back the line, its label and its flag, with no separate call to
// show it, and leaves the other hidden line alone.
TEST_F(TextLists, SetTextShowsALineThatHideAllHidChildrenIncluded) {
  LoadList({"Line1", "Line2"});
  list().HideAll();
  VGUITextListLine& line = *list().GetLine(1);
  EXPECT_FALSE(line.IsVisible());
  EXPECT_FALSE(FlagOf(line).active());
  line.SetText("back");
  EXPECT_TRUE(line.IsVisible());
  EXPECT_TRUE(FlagOf(line).active());
  EXPECT_TRUE(line.label->IsVisible());
  EXPECT_EQ(TextOf(line), "back");
  EXPECT_FALSE(list().GetLine(0)->IsVisible());
}

// Seven lines: three well named ("Line0" takes the last slot), and five whose name has no number after
// the prefix or a number that gives no slot.
TEST_F(TextLists, MisnamedLinesAreLoggedOnceEachAndLeftOutWhileTheOthersArePlaced) {
  // "LineX" and "Line" carry no number and "Ln" lacks the prefix. Of the eight slots, "Line9" asks
  // for slot 8, one past the last, and "Line-8" for -9, which counted back is -1, one before the
  // first.
  const std::vector<std::string> bad = {"LineX", "Ln", "Line", "Line9", "Line-8"};
  LoadList({"Line1", "LineX", "Line2", "Ln", "Line", "Line0", "Line9", "Line-8"});
  EXPECT_EQ(log().Count(LogLevel::Error, ""), 5);
  // The colon and the bracket around the name keep "Line" from also matching the errors for
  // "LineX" or "Line9".
  for (const std::string& name : bad) EXPECT_EQ(log().Count(LogLevel::Error, ": " + name + " ("), 1) << name;

  // The count takes in the misnamed lines too, so some slots stay empty. "Line0" asks for slot -1,
  // which counts back to slot 7, the last.
  ASSERT_EQ(list().LineCount(), 8);
  EXPECT_EQ(list().GetLine(0)->name(), "Line1");
  EXPECT_EQ(list().GetLine(1)->name(), "Line2");
  EXPECT_EQ(list().GetLine(-1)->name(), "Line0");
  // Slot 3 is within range but no "Line4" exists, so the caller gets null and an error. Callers
  // must check the result even for an index below LineCount().
  EXPECT_EQ(list().GetLine(3), nullptr);
  EXPECT_EQ(log().Count(LogLevel::Error, "slot 3"), 1);

  // The walks over every slot pass over the empty ones.
  list().SetLines({"a", "b"});
  EXPECT_EQ(TextOf(*list().GetLine(1)), "b");
  EXPECT_FALSE(list().GetLine(-1)->IsVisible());
  list().HideAll();
  EXPECT_FALSE(list().GetLine(0)->IsVisible());
}

// With no slots there is nothing to count back to, so -1 gives null and one error. SetLines and
// HideAll then only have to get through an empty list.
TEST_F(TextLists, AListWithoutLinesHasNoLastLine) {
  LoadList({});
  EXPECT_EQ(list().LineCount(), 0);
  EXPECT_EQ(list().GetLine(-1), nullptr);
  EXPECT_EQ(log().Count(LogLevel::Error, "List"), 1);
  list().SetLines({"a"});
  list().HideAll();
}

}  // namespace
}  // namespace popup_test
