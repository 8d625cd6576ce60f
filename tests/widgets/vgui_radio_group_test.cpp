// Radio-group screens driven by messages by name, as the scene's buttons send them.

#include "widgets/vgui_radio_group.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Object;
using engine::Ref;

// A screen with the panels A, B and C, each with an inactive child of its own, and an object Outside (with
// an inactive child Inner) that is no panel of the screen.
std::string ScreenScene(const std::string& groupFields) {
  // groupFields is pasted in as JSON text and must be a complete object, at least an empty pair of
  // braces.
  const std::string group =
      R"({"id": "screen", "name": "Screen", "components": [{"type": "VGUIRadioGroup", "fields": )" +
      groupFields + "}]}";
  // The ids are lower case and serve the references in the file, while the names are upper case
  // and serve the tests. The panels are listed as A, B, C, and that is the order in which next and
  // previous go through them.
  return R"({"objects": [)" + group + R"(,
    {"id": "a", "name": "A", "parent": "screen", "components": [{"type": "VGUIElement"}]},
    {"id": "a1", "name": "A1", "parent": "a", "active": false},
    {"id": "b", "name": "B", "parent": "screen", "components": [{"type": "VGUIElement"}]},
    {"id": "b1", "name": "B1", "parent": "b", "active": false},
    {"id": "c", "name": "C", "parent": "screen", "components": [{"type": "VGUIElement"}]},
    {"id": "c1", "name": "C1", "parent": "c", "active": false},
    {"id": "outside", "name": "Outside", "components": [{"type": "VGUIElement"}]},
    {"id": "inner", "name": "Inner", "parent": "outside", "active": false}
  ]})";
}

// A loaded scene is reached through the group pointer and a map from names to objects. Steps are
// written as short strings that Send turns into messages.
class RadioGroupTest : public testing_support::EngineTest {
 protected:
  // The engine reads its list of scenes once, so every variant is written before it starts.
  RadioGroupTest() {
    RegisterWidgetTypes();
    WriteScene("none", ScreenScene("{}"));
    for (const char* initial : {"a", "b", "c", "outside"}) {
      // Each scene is named after the id it selects, so LoadScreen can pass its argument straight
      // to Load. For b the fields become an object whose initialSelection refers to b.
      WriteScene(initial, ScreenScene(std::string(R"({"initialSelection": {"ref": ")") + initial + "\"}}"));
    }
  }

  // The scene whose group wakes with that initial selection, or "none".
  void LoadScreen(const std::string& initial) {
    Load(initial);
    // The scenes use the same names, so the references to the previous scene's objects are dropped
    // before the new ones are collected.
    objects.clear();
    // Walking down from the two root objects also brings in the inactive children, which the tests
    // need in order to see them switched on.
    Collect(*GameObject::Find("Screen"));
    Collect(*GameObject::Find("Outside"));
    group = objects.at("Screen")->GetComponent<VGUIRadioGroup>();
  }

  GameObject& Get(const std::string& name) { return *objects.at(name); }

  // The names of the live, active panels, in child order.
  std::string ActivePanels() {
    std::string names;
    for (const char* panel : {"A", "B", "C"}) {
      const Ref<GameObject>& object = objects.at(panel);
      // A reference to a destroyed object tests false, so such a panel is left out before its
      // active state is asked for.
      if (object && object->active()) names += panel;
    }
    return names;
  }
  std::string Selected() const { return group->selected ? group->selected->name() : "none"; }

  // "Message" alone, or "Message X" with the object X, "Message X.element" with X's element component or
  // "Message none" with a null reference as its argument.
  void Send(const std::string& step) {
    GameObject& screen = Get("Screen");
    const std::size_t space = step.find(' ');
    if (space == std::string::npos) {
      screen.SendMessage(step);
      return;
    }
    const std::string message = step.substr(0, space);
    const std::string argument = step.substr(space + 1);
    Ref<Object> reference;
    // The suffix has 8 characters, so C.element leaves C. The component found there is sent in
    // place of the game object, as ShowElement and HideElement expect an element.
    if (argument.ends_with(".element")) {
      reference = Get(argument.substr(0, argument.size() - 8)).GetComponent<VGUIElement>();
    } else if (argument != "none") {
      reference = &Get(argument);
    }
    // For the argument none the reference is still null here, so the message carries a null
    // argument and is not the same as a message without one.
    screen.SendMessage(message, reference);
  }

  VGUIRadioGroup* group = nullptr;
  // Holds references and not plain pointers, so that ActivePanels can tell when a panel has been
  // destroyed.
  std::map<std::string, Ref<GameObject>> objects;

 private:
  // Goes through the whole subtree. The names are the keys, so two objects of one name in a scene
  // would leave only the one visited last.
  void Collect(GameObject& object) {
    objects[object.name()] = &object;
    for (engine::Transform* child : object.transform().children()) Collect(child->gameObject());
  }
};

TEST_F(RadioGroupTest, WakesWithItsInitialPanelAndItsDescendants) {
  LoadScreen("b");
  EXPECT_EQ(ActivePanels(), "B");
  // B1 is inactive in the scene file, so its being active shows that waking switched on the
  // panel's descendants as well.
  EXPECT_TRUE(Get("B1").active());
  EXPECT_EQ(Selected(), "B");
  EXPECT_TRUE(Get("Screen").active());
}

TEST_F(RadioGroupTest, WakesWithEveryPanelHiddenWithoutAnInitialPanel) {
  LoadScreen("none");
  // The three panels are active in the scene file; it is the group's waking that hides them.
  EXPECT_EQ(ActivePanels(), "");
  EXPECT_EQ(Selected(), "none");
}

TEST_F(RadioGroupTest, AnInitialObjectThatIsNoPanelHidesEveryPanelAndIsSelected) {
  LoadScreen("outside");
  EXPECT_EQ(ActivePanels(), "");
  EXPECT_EQ(Selected(), "Outside");
  EXPECT_TRUE(Get("Outside").active()) << "selecting an object that is no panel leaves it alone";
}

// The active panels and the recorded selection are checked separately, because several operations
// change one without the other.
struct SelectCase {
  const char* title;
  const char* initial;  // the panel selected at wake-up
  std::vector<std::string> steps;
  const char* activePanels;
  const char* selected;
};

TEST_F(RadioGroupTest, SelectSequences) {
  // Select and the steps set both the panels and the selection. ActivateObject, DeactivateObject,
  // ShowElement, HideElement and ActivateAll change panels and leave the selection, while
  // DeactivateAll clears it. Steps count from the selection, not from what is visible: with B
  // selected and A also active, SelectNext gives C. Where the selection is no panel, next begins
  // at A and previous at C.
  const SelectCase cases[] = {
      {"next from the middle", "b", {"SelectNext"}, "C", "C"},
      {"next wraps to the first", "c", {"SelectNext"}, "A", "A"},
      {"previous wraps to the last", "a", {"SelectPrevious"}, "C", "C"},
      {"previous from the last", "c", {"SelectPrevious"}, "B", "B"},
      {"a full round forwards", "b", {"SelectNext", "SelectNext", "SelectNext"}, "B", "B"},
      {"select by message", "a", {"Select C"}, "C", "C"},
      {"select an object that is no panel", "b", {"Select Outside"}, "", "Outside"},
      {"next after an object that is no panel", "b", {"Select Outside", "SelectNext"}, "A", "A"},
      {"previous after an object that is no panel", "b", {"Select Outside", "SelectPrevious"}, "C", "C"},
      {"select none", "b", {"Select none"}, "", "none"},
      {"next after none", "b", {"Select none", "SelectNext"}, "A", "A"},
      {"deactivate all", "b", {"DeactivateAll"}, "", "none"},
      {"next after deactivate all", "b", {"DeactivateAll", "SelectNext"}, "A", "A"},
      {"previous after deactivate all", "b", {"DeactivateAll", "SelectPrevious"}, "C", "C"},
      {"activate all keeps the selection", "b", {"ActivateAll"}, "ABC", "B"},
      {"next after activate all", "b", {"ActivateAll", "SelectNext"}, "C", "C"},
      {"activate a panel beside the selection", "b", {"ActivateObject A"}, "AB", "B"},
      {"next acts on the recorded selection", "b", {"ActivateObject A", "SelectNext"}, "C", "C"},
      {"deactivate the selected panel", "b", {"DeactivateObject B"}, "", "B"},
      {"next after the selected panel was hidden", "b", {"DeactivateObject B", "SelectNext"}, "C", "C"},
      {"show an element", "a", {"ShowElement C.element"}, "AC", "A"},
      {"hide an element", "a", {"HideElement A.element"}, "", "A"},
      {"activate without an object", "b", {"ActivateObject none", "DeactivateObject none"}, "B", "B"},
      {"show without an element", "b", {"ShowElement none", "HideElement none"}, "B", "B"},
  };
  for (const SelectCase& test : cases) {
    SCOPED_TRACE(test.title);
    // The scene is loaded again for each case, so no case depends on what an earlier one left
    // active or selected.
    LoadScreen(test.initial);
    for (const std::string& step : test.steps) Send(step);
    EXPECT_EQ(ActivePanels(), test.activePanels);
    EXPECT_EQ(Selected(), test.selected);
    EXPECT_EQ(log().Count(LogLevel::Error, ""), 0);
  }
}

TEST_F(RadioGroupTest, SelectingAPanelActivatesItsInactiveDescendants) {
  LoadScreen("a");
  // Waking on A switched A1 on, so this step has to take A1 down again with its parent as well as
  // bring up B and B1.
  Send("SelectNext");
  EXPECT_TRUE(Get("B1").active());
  EXPECT_FALSE(Get("A").active());
  EXPECT_FALSE(Get("A1").active());
}

TEST_F(RadioGroupTest, ObjectOperationsReachObjectsOutsideTheGroupWithTheirDescendants) {
  LoadScreen("a");
  // Outside is not a child of the screen. The object operations work on whatever object they are
  // given, and the group's own panels and selection stay as they were, as the last two checks
  // show.
  Send("ActivateObject Outside");
  EXPECT_TRUE(Get("Inner").active());
  Send("DeactivateObject Outside");
  EXPECT_FALSE(Get("Outside").active());
  EXPECT_FALSE(Get("Inner").active());
  group->ShowElement(Get("Outside").GetComponent<VGUIElement>());
  EXPECT_TRUE(Get("Outside").active());
  EXPECT_TRUE(Get("Inner").active());
  EXPECT_EQ(ActivePanels(), "A");
  EXPECT_EQ(Selected(), "A");
}

// Destroyed objects stay in the hierarchy until the frame ends; by then they are neither arguments nor
// panels any more.
TEST_F(RadioGroupTest, ADestroyedObjectIsNeitherArgumentNorPanel) {
  LoadScreen("a");
  // Taken while C is alive, so the messages below carry a reference to an object that has since
  // been destroyed and not a null one.
  const Ref<Object> gone = &Get("C");
  Object::Destroy(&Get("C"));
  Get("Screen").SendMessage("ActivateObject", gone);
  Get("Screen").SendMessage("ShowElement", gone);
  EXPECT_EQ(ActivePanels(), "A");
  // One step back from A wraps to the last panel. C is still in the hierarchy, as no frame has
  // run, but it no longer counts, so the step ends at B.
  Send("SelectPrevious");
  EXPECT_EQ(ActivePanels(), "B");
  EXPECT_EQ(Selected(), "B");
  EXPECT_EQ(log().Count(LogLevel::Error, ""), 0);
}

TEST_F(RadioGroupTest, SelectingLeavesTheGroupsOwnObjectAsItWas) {
  LoadScreen("a");
  Get("Screen").set_active(false);
  group->Select(&Get("C"));
  EXPECT_FALSE(Get("Screen").active());
  // C counts as active although its parent is not, so active() tells an object's own state here.
  // Selecting did not need to switch the parent on.
  EXPECT_EQ(ActivePanels(), "C");
  group->DeactivateAll();
  group->ActivateAll();
  EXPECT_FALSE(Get("Screen").active());
}

TEST_F(RadioGroupTest, AGroupWithOnePanelSelectsItBothWays) {
  // The child has no component at all: a panel is any child object of the group, with or without
  // an element. LoadScreen is not used, so the group pointer and the object map stay empty and the
  // test looks up its own objects.
  WriteScene("one", R"({"objects": [
    {"id": "screen", "name": "Screen", "components": [{"type": "VGUIRadioGroup"}]},
    {"id": "only", "name": "Only", "parent": "screen"}
  ]})");
  Load("one");
  GameObject& screen = *GameObject::Find("Screen");
  auto* single = screen.GetComponent<VGUIRadioGroup>();
  GameObject& only = single->transform().GetChild(0)->gameObject();
  for (const char* step : {"SelectNext", "SelectPrevious"}) {
    // Clears the selection and hides the panel before each step; otherwise the second step would
    // pass on the result of the first.
    single->DeactivateAll();
    screen.SendMessage(step);
    EXPECT_TRUE(only.active()) << step;
    EXPECT_EQ(single->selected, &only) << step;
  }
}

TEST_F(RadioGroupTest, AGroupWithoutPanelsKeepsItsSelection) {
  // The group has no children, and its initial selection is an object elsewhere in the scene, so
  // there is a selection that a step could lose.
  WriteScene("empty", R"({"objects": [
    {"id": "screen", "name": "Screen", "components": [{"type": "VGUIRadioGroup",
      "fields": {"initialSelection": {"ref": "elsewhere"}}}]},
    {"id": "elsewhere", "name": "Elsewhere"}
  ]})");
  Load("empty");
  GameObject& screen = *GameObject::Find("Screen");
  auto* empty = screen.GetComponent<VGUIRadioGroup>();
  // With no panel to go to, a step must leave the selection alone and must not log an error.
  screen.SendMessage("SelectNext");
  screen.SendMessage("SelectPrevious");
  EXPECT_EQ(empty->selected, GameObject::Find("Elsewhere"));
  EXPECT_EQ(log().Count(LogLevel::Error, ""), 0);
}

}  // namespace
