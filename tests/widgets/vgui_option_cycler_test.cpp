// The option cycler: stepping with wrap-around, the remembered index at start,
// and indexes outside the options.

#include "widgets/vgui_option_cycler.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// The cycler in the scene and the checks on the store have to use the same key, so both take it
// from here.
constexpr const char* kKey = "testOption";

class OptionCyclerTest : public testing_support::EngineTest {
 protected:
  OptionCyclerTest() { RegisterWidgetTypes(); }

  // A scene with a cycler over Low, Mid and High whose label shows "Options" until something is selected;
  // extra holds fields (a JSON fragment) that are added or replace the ones here. The engine reads the list
  // of scenes at the first load, so a test writes every scene it loads before loading one.
  std::string WriteCycler(const std::string& extra = "") {
    // The doubled braces around "ref" make an object, {"ref": "label"}; single ones would make an
    // array of two strings.
    nlohmann::json fields = {
        {"options", {"Low", "Mid", "High"}}, {"label", {{"ref", "label"}}}, {"prefsKey", kKey}};
    // update replaces a field as a whole: "options": ["Only"] leaves one option, not four. An
    // empty extra parses as {} and changes nothing.
    fields.update(nlohmann::json::parse("{" + extra + "}"));
    // The counter gives each scene of a test its own name, cycler1, cycler2 and so on, so that
    // several can be written before the first load.
    const std::string scene = "cycler" + std::to_string(++scenes_);
    WriteScene(scene, R"({"objects": [
      {"id": "label", "name": "Label", "components": [
        {"type": "TextMesh"}, {"type": "VGUILabel", "fields": {"text": "Options"}}]},
      {"id": "cycler", "name": "Cycler", "components": [{"type": "VGUIOptionCycler", "fields": )" +
                          fields.dump() + "}]}]}");
    return scene;
  }
  void LoadCycler(const std::string& extra = "") { Load(WriteCycler(extra)); }
  // The object is looked up again on each call, so the helper also works after another scene has
  // been loaded.
  static VGUIOptionCycler& Cycler() { return *GameObject::Find("Cycler")->GetComponent<VGUIOptionCycler>(); }
  static std::string Shown() { return GameObject::Find("Label")->GetComponent<VGUILabel>()->GetText(); }
  // An absent key gives nullopt, which keeps "nothing saved" apart from a saved 0. The fallback
  // -99 is an index that no test uses, so it could not pass for a real one.
  static std::optional<int> Stored() {
    if (!PlayerPrefs::HasKey(kKey)) return std::nullopt;
    return PlayerPrefs::GetInt(kKey, -99);
  }

 private:
  int scenes_ = 0;
};

TEST_F(OptionCyclerTest, NextAndPreviousWrapAroundAndSaveEachStep) {
  LoadCycler(R"("remember": true, "defaultIndex": 1)");
  struct Step {
    // From the default 1 over three options: Next gives 2, then (2 + 1) mod 3 = 0; Previous gives
    // (0 + 3 - 1) mod 3 = 2, then 1. Both ends are crossed once.
    const char* message;
    int index;
    const char* shown;
  } steps[] = {{"Next", 2, "High"}, {"Next", 0, "Low"}, {"Previous", 2, "High"}, {"Previous", 1, "Mid"}};
  for (const Step& step : steps) {
    GameObject::Find("Cycler")->SendMessage(step.message);
    EXPECT_EQ(Cycler().GetIndex(), step.index) << step.message;
    EXPECT_EQ(Shown(), step.shown);
    EXPECT_EQ(Cycler().GetSelected(), step.shown);
    EXPECT_EQ(Stored(), step.index);
  }
}

TEST_F(OptionCyclerTest, StepsWithoutRememberWriteNothing) {
  LoadCycler();
  Cycler().Next();
  EXPECT_EQ(Cycler().GetIndex(), 1);
  EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(OptionCyclerTest, SingleOptionStaysAtZeroAndStillSaves) {
  LoadCycler(R"("remember": true, "options": ["Only"])");
  Cycler().Next();
  EXPECT_EQ(Cycler().GetIndex(), 0);
  EXPECT_EQ(Stored(), 0);
  // The 7 is planted behind the cycler's back. The index stays 0 through the step, so only the
  // store going back to 0 shows that Previous saved.
  PlayerPrefs::SetInt(kKey, 7);
  Cycler().Previous();
  EXPECT_EQ(Cycler().GetIndex(), 0);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Shown(), "Only");
}

// A remembered index is refused only when it lies past the end: 3 falls back to the default 1.
// Negative ones are kept as they are and count from the end when read, so -1 shows option 3 - 1 =
// 2, "High", while -7 reaches before the start and shows the first option. A default past the end,
// such as 5, becomes index 0.
TEST_F(OptionCyclerTest, StartSelectsTheDefaultThenAnyRememberedIndexTheOptionsReach) {
  struct Case {
    const char* what;
    bool remember;
    std::optional<int> stored;
    int defaultIndex;
    int index;
    const char* shown;
  } cases[] = {
      {"nothing stored", true, std::nullopt, 1, 1, "Mid"},
      {"remembered", true, 2, 0, 2, "High"},
      {"not remembering", false, 2, 1, 1, "Mid"},
      {"remembered beyond the options", true, 3, 1, 1, "Mid"},
      {"remembered last from the end", true, -1, 0, -1, "High"},
      {"remembered before the first", true, -7, 0, -7, "Low"},
      {"default beyond the options, read with index 0", true, std::nullopt, 5, 0, "Low"},
  };
  std::vector<std::string> scenes;
  for (const Case& c : cases) {
    scenes.push_back(WriteCycler(std::string(R"("remember": )") + (c.remember ? "true" : "false") +
                                 R"(, "defaultIndex": )" + std::to_string(c.defaultIndex)));
  }
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // The store outlives a scene load, so the index stored for the case before has to go before
    // this one is set up.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(kKey, *c.stored);
    Load(scenes[i]);
    EXPECT_EQ(Cycler().GetIndex(), c.index);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Stored(), c.stored) << "start writes nothing";
  }
}

TEST_F(OptionCyclerTest, SelectBeyondTheOptionsChangesNothing) {
  LoadCycler(R"("remember": true, "defaultIndex": 1)");
  // 3 is the first index past the three options. Nothing is saved either, although remember is on.
  Cycler().Select(3);
  EXPECT_EQ(Cycler().GetIndex(), 1);
  EXPECT_EQ(Shown(), "Mid");
  EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(OptionCyclerTest, StepsFromANegativeIndexWrapIntoTheOptions) {
  LoadCycler(R"("remember": true)");
  Cycler().Select(-1);
  // (-1 + 1) mod 3 = 0, the same as stepping on from the last option.
  Cycler().Next();
  EXPECT_EQ(Cycler().GetIndex(), 0);
  Cycler().Select(-1);
  Cycler().Previous();
  EXPECT_EQ(Cycler().GetIndex(), 1) << "(-1 + n - 1) mod n";
  // Previous computes -4 + 3 - 1 = -2, and the C++ remainder of -2 by 3 is -2 again, not 1. The
  // index stays negative and is saved that way, but it reads as 3 - 2 = 1, "Mid". Wrapping it into
  // 0 to 2 would change what is stored.
  Cycler().Select(-4);
  Cycler().Previous();
  EXPECT_EQ(Cycler().GetIndex(), -2) << "the remainder keeps the sign";
  EXPECT_EQ(Shown(), "Mid");
  EXPECT_EQ(Stored(), -2);
}

TEST_F(OptionCyclerTest, WithoutOptionsNothingIsSelectedOrSaved) {
  // A remembered 0 is present during the load, yet with no options even that index selects nothing
  // and the label keeps its own text.
  PlayerPrefs::SetInt(kKey, 0);
  LoadCycler(R"("remember": true, "options": [])");
  // The key is removed after the load so that the last check on the store can tell whether Next,
  // Previous or Select wrote anything.
  PlayerPrefs::DeleteAll();
  Cycler().Next();
  Cycler().Previous();
  Cycler().Select(-1);
  EXPECT_EQ(Cycler().GetIndex(), 0);
  EXPECT_EQ(Shown(), "Options");
  EXPECT_EQ(Stored(), std::nullopt);
  // GetIndex still answers 0 with an empty list, so an index of 0 does not prove that there is an
  // option to get.
  EXPECT_THROW(Cycler().GetSelected(), engine::IndexError);
}

// GetSaved is static and needs no scene or cycler, so it has no options to check the index
// against. The stored 0 wins over the default 1, which shows that 0 is not taken for a missing
// value.
TEST_F(OptionCyclerTest, GetSavedReadsTheStoredIndexOrTheDefault) {
  EXPECT_EQ(VGUIOptionCycler::GetSaved(kKey, 0), 0);
  EXPECT_EQ(VGUIOptionCycler::GetSaved(kKey, 1), 1);
  PlayerPrefs::SetInt(kKey, 0);
  EXPECT_EQ(VGUIOptionCycler::GetSaved(kKey, 1), 0);
  PlayerPrefs::SetInt(kKey, 9);
  EXPECT_EQ(VGUIOptionCycler::GetSaved(kKey, 1), 9) << "what the store holds, whatever the options";
}

}  // namespace
