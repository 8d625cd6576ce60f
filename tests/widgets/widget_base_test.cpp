// The widget base: messages sent at once or delayed under the input lock,
// argument kinds, finding elements by name, showing and hiding, renderers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/widgets/widget_test_support.hpp"
#include "widgets/vgui_message_element.hpp"
#include "widgets/widget_types.hpp"

namespace ui_test {
namespace {

using engine::GameObject;

// Messages go from "a" and "b" to one shared Receiver, which records what it heard and whether the
// lock was held at that moment.
class WidgetBase : public testing_support::EngineTest {
 protected:
  WidgetBase() {
    RegisterWidgetTypes();
    RegisterReceiver();
    // The lock is a static flag shared by all elements. Left raised by an earlier test, it would
    // make the first Activate here refuse.
    VGUIElement::inputLocked = false;
    // The order under "root" matters: "panel", with its inactive "button", stands before the
    // active "button" that is a direct child. The search test relies on that.
    WriteScene("s", R"({"objects": [
      {"id": "target", "name": "target", "active": false, "components": [{"type": "Receiver"}]},
      {"id": "a", "name": "a", "components": [{"type": "VGUIMessageElement",
        "fields": {"target": {"ref": "target"}, "message": "Ping"}}]},
      {"id": "b", "name": "b", "components": [{"type": "VGUIMessageElement",
        "fields": {"target": {"ref": "target"}, "message": "Ping"}}]},
      {"id": "root", "name": "root", "components": [{"type": "VGUIElement"}]},
      {"id": "panel", "name": "panel", "parent": "root", "active": false,
       "components": [{"type": "VGUIElement"}]},
      {"id": "deep", "name": "button", "parent": "panel", "active": false,
       "components": [{"type": "VGUIElement"}]},
      {"id": "twin", "name": "button", "parent": "root", "components": [{"type": "VGUIElement"}]}
    ]})");
    // Holds none of the first scene's objects, so loading it takes "a" away together with any send
    // it has waiting.
    WriteScene("other", R"({"objects": [{"id": "x", "name": "x"}]})");
    Load("s");
  }
  // Some tests end with the lock held, so it is cleared for whichever test runs next.
  ~WidgetBase() override { VGUIElement::inputLocked = false; }

  static VGUIMessageElement& Element(const char* name) {
    return *GameObject::Find(name)->GetComponent<VGUIMessageElement>();
  }
  // Goes through the target field of "a", so it works only while that field still points at the
  // receiver's object.
  static Receiver& Target() {
    // The target starts inactive; Find sees only active objects.
    return *Element("a").target->GetComponent<Receiver>();
  }
};

// Asking for the lock has no lasting effect without a delay: the message has gone when Activate
// returns. The target starts inactive and is activated so that it can receive.
TEST_F(WidgetBase, AnImmediateSendIgnoresTheLockRequestAndActivatesItsTarget) {
  EXPECT_TRUE(Element("a").Activate(true));
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  EXPECT_TRUE(Element("a").target->active());
  EXPECT_EQ(Target().heard, std::vector<std::string>{"Ping"});
}

TEST_F(WidgetBase, ADelayedSendHoldsTheLockUntilItGoesAndClearsItBeforeDelivery) {
  Element("a").delay = 0.5f;
  EXPECT_TRUE(Element("a").Activate(true));
  EXPECT_TRUE(VGUIElement::IsInputLocked());
  // While the lock is held any Activate is refused, by the waiting element or another, and whether
  // or not the caller asks for the lock itself.
  EXPECT_FALSE(Element("a").Activate(true));
  EXPECT_FALSE(Element("b").Activate(false));
  // Twenty frames fall short of the 0.5 s delay and forty are past it. One "Ping" arrives, so the
  // refused calls were dropped and not queued.
  RunFrames(20);
  EXPECT_TRUE(Target().heard.empty());
  RunFrames(20);
  EXPECT_EQ(Target().heard, std::vector<std::string>{"Ping"});
  // The lock is already clear when the receiver runs, so a receiver may activate another element
  // from within its handler.
  EXPECT_EQ(Target().lockedWhenHeard, std::vector<bool>{false});
  EXPECT_TRUE(Element("b").Activate(true));
}

// Without the lock nothing stops a second activation during the wait. Each one queues its own
// send, and the later does not replace the earlier.
TEST_F(WidgetBase, ADelayedSendWithoutTheLockLeavesItClearAndEachActivationSendsOnce) {
  Element("a").delay = 0.25f;
  EXPECT_TRUE(Element("a").Activate(false));
  EXPECT_TRUE(Element("a").Activate(false));
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  RunFrames(30);
  EXPECT_EQ(Target().heard, (std::vector<std::string>{"Ping", "Ping"}));
}

TEST_F(WidgetBase, MissingTargetOrMessageRefusesButAnEmptyMessageIsSent) {
  // Taken first because Target() looks through the target of "a", which is destroyed and then
  // replaced below.
  Receiver& receiver = Target();
  Element("a").message.reset();
  EXPECT_FALSE(Element("a").Activate(true));
  // Both elements share this target. No frame runs before the next Activate, so a target marked
  // for destruction counts as missing at once.
  engine::Object::Destroy(Element("b").target.get());
  EXPECT_FALSE(Element("b").Activate(true));
  EXPECT_TRUE(receiver.heard.empty());

  Element("a").message = "";
  // "root" has no Receiver, yet Activate returns true: the result says that the message was sent,
  // not that anyone took it.
  Element("a").target = GameObject::Find("root");
  EXPECT_TRUE(Element("a").Activate(false));
  EXPECT_TRUE(log().Contains("''")) << "the engine reports that nobody received the empty message";
}

TEST_F(WidgetBase, CancellingKeepsTheLockAndSendIfPendingSendsOnlyWhatWaits) {
  VGUIMessageElement& a = Element("a");
  a.delay = 1.0f;
  // Nothing is waiting yet, so this must send nothing, although target and message are both set.
  a.SendIfPending();
  EXPECT_TRUE(Target().heard.empty());

  ASSERT_TRUE(a.Activate(true));
  // Cancelling drops the waiting send but not the lock that came with it. Whoever cancels a locked
  // send must see that the lock is cleared, or later Activate calls are refused.
  a.CancelPending();
  EXPECT_TRUE(VGUIElement::IsInputLocked());
  RunFrames(80);
  EXPECT_TRUE(Target().heard.empty());
  // Any element's send clears the lock.
  Element("b").Send();
  EXPECT_FALSE(VGUIElement::IsInputLocked());

  // Accepted only because the send by "b" cleared the lock. SendIfPending then delivers at once
  // and uses up the wait, so the next 80 frames add nothing: one "Ping" from "b" and one from "a".
  ASSERT_TRUE(a.Activate(false));
  a.SendIfPending();
  RunFrames(80);
  EXPECT_EQ(Target().heard, (std::vector<std::string>{"Ping", "Ping"}));
}

// Both ends of a delayed send can go away before it runs: its target (the send clears the lock and
// reports the lost message), or the element itself with its scene (the lock outlives it).
TEST_F(WidgetBase, ADelayedSendOutlivedByItsTargetClearsTheLockAndSaysSo) {
  VGUIMessageElement& a = Element("a");
  a.delay = 0.25f;
  ASSERT_TRUE(a.Activate(true));
  // The send is still queued with its target gone. When its time comes it must clear the lock all
  // the same, or all elements would stay blocked.
  engine::Object::Destroy(a.target.get());
  RunFrames(20);
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "'a'"), 1);
}

TEST_F(WidgetBase, ALockedSendLostWithItsSceneLeavesTheLockHeld) {
  Element("a").delay = 0.25f;
  ASSERT_TRUE(Element("a").Activate(true));
  engine::Application::LoadLevel("other");
  RunFrames(20);
  // Confirms that the load has taken the element away; without that, a lock still held would prove
  // nothing.
  ASSERT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_TRUE(VGUIElement::IsInputLocked());
}

TEST_F(WidgetBase, TheArgumentFollowsItsKind) {
  struct Case {
    int kind;
    const char* message;
    const char* heard;  // null: the receiver is skipped, having had no argument of its kind
  };
  // Kinds 1, 2 and 3 pass the int, the object and the bool. Kind 0 and the values outside the
  // range, 9 and -1, send the message without an argument, so a receiver method that needs one is
  // skipped.
  const Case cases[] = {
      {0, "TakeInt", nullptr},          {1, "TakeInt", "TakeInt 7"}, {2, "TakeObject", "TakeObject root"},
      {3, "TakeBool", "TakeBool true"}, {9, "TakeInt", nullptr},     {-1, "TakeBool", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    VGUIMessageElement& a = Element("a");
    Target().heard.clear();
    a.argumentKind = static_cast<MessageArgumentKind>(c.kind);
    a.message = c.message;
    // All three arguments are filled in for each case, so only the kind can decide which one is
    // passed.
    a.intArgument = 7;
    a.boolArgument = true;
    a.argument = GameObject::Find("root");
    // True in the skipped cases as well, since the message did go out.
    ASSERT_TRUE(a.Activate(false));
    if (c.heard == nullptr) {
      EXPECT_TRUE(Target().heard.empty());
    } else {
      EXPECT_EQ(Target().heard, std::vector<std::string>{c.heard});
    }
  }
}

TEST_F(WidgetBase, FindElementSearchesInactiveDescendantsInEngineOrderAndMatchesCase) {
  VGUIElement& root = *GameObject::Find("root")->GetComponent<VGUIElement>();
  // The search starts with the element itself and then goes down depth first: "root", "panel", the
  // "button" below it, and only then the "button" directly under "root".
  EXPECT_EQ(root.FindElement("root"), &root);
  VGUIElement* button = root.FindElement("button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->gameObject().active()) << "the one under the inactive panel comes first";
  EXPECT_EQ(root.FindElement("Button"), nullptr);
  EXPECT_EQ(root.FindElement("nothing"), nullptr);
}

TEST_F(WidgetBase, ShowAndHideReachEveryDescendant) {
  VGUIElement& root = *GameObject::Find("root")->GetComponent<VGUIElement>();
  // Searching from "panel" leaves a single "button" to find, the one two levels down whose parent
  // also starts inactive.
  VGUIElement& deep = *root.FindElement("panel")->FindElement("button");
  root.Show();
  EXPECT_TRUE(deep.IsVisible());
  root.Hide();
  // The argument true includes inactive objects. Without it the loop would find nothing to check
  // after Hide.
  for (VGUIElement* element : root.GetComponentsInChildren<VGUIElement>(true)) {
    EXPECT_FALSE(element->IsVisible()) << element->name();
  }
  root.SetVisible(true);
  EXPECT_TRUE(deep.IsVisible());
}

class RenderedElements : public testing_support::EngineTest {
 protected:
  RenderedElements() {
    RegisterWidgetTypes();
    // "own" has a renderer and another below it, "child" has only one below, "set" names a
    // renderer outside its own subtree, and "none" has none at all.
    WriteScene("s", R"({"objects": [
      {"id": "own", "name": "own", "components": [{"type": "VGUIRenderedElement"},
        {"type": "MeshFilter", "fields": {"mesh": "Quad"}}, {"type": "MeshRenderer"}]},
      {"id": "ownChild", "name": "ownChild", "parent": "own", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Quad"}}, {"type": "MeshRenderer"}]},
      {"id": "child", "name": "child", "components": [{"type": "VGUIRenderedElement"}]},
      {"id": "below", "name": "below", "parent": "child", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Quad"}}, {"type": "MeshRenderer"}]},
      {"id": "set", "name": "set", "components": [{"type": "VGUIRenderedElement",
        "fields": {"renderer": {"ref": "below", "component": "MeshRenderer"}}}]},
      {"id": "none", "name": "none", "components": [{"type": "VGUIRenderedElement"}]}
    ]})");
    Load("s");
  }
  static VGUIRenderedElement& Element(const char* name) {
    return *GameObject::Find(name)->GetComponent<VGUIRenderedElement>();
  }
  // Asks for the base type, which finds the MeshRenderer on the object.
  static engine::Renderer* RendererOf(const char* name) {
    return GameObject::Find(name)->GetComponent<engine::Renderer>();
  }
};

// A renderer set in the scene is kept, then the element's own is preferred to one on a child.
// "below" is no child of "set", so only the scene field can have led there.
TEST_F(RenderedElements, TheSceneRendererThenTheOwnThenOneBelow) {
  Element("own").EnsureRenderer();
  EXPECT_EQ(Element("own").renderer.get(), RendererOf("own"));
  Element("child").EnsureRenderer();
  EXPECT_EQ(Element("child").renderer.get(), RendererOf("below"));
  Element("set").EnsureRenderer();
  EXPECT_EQ(Element("set").renderer.get(), RendererOf("below"));
}

// A failed search is not remembered: each SetMaterial searches again and logs again, two calls
// giving two errors, and the renderer stays empty.
TEST_F(RenderedElements, WithoutARendererEachSearchLogsAndSetMaterialDoesNothing) {
  Element("none").SetMaterial(nullptr);
  Element("none").SetMaterial(nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, std::string(VGUIRenderedElement::kNoRendererError) + "none"),
            2);
  EXPECT_FALSE(Element("none").renderer);
}

}  // namespace
}  // namespace ui_test
