// Buttons (clicks, the lock, sounds, overlay, animation), labels, the
// material switch and the persistent root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/widgets/widget_test_support.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_persistent_root.hpp"
#include "widgets/widget_types.hpp"

namespace ui_test {
namespace {

using engine::GameObject;

// "go" sends at once and has an overlay, "later" waits 1 s and passes an int, and "springy" is
// animated and has no click sound.
class Buttons : public testing_support::EngineTest {
 protected:
  Buttons() {
    RegisterWidgetTypes();
    RegisterReceiver();
    // Clicks are refused while this static flag is raised, so each test has to start with it
    // clear.
    VGUIElement::inputLocked = false;
    WriteData("sounds/click.wav", audio_test::WavBytes(audio_test::Tone(4410, 22050, 440.0f), 1, 22050));
    // Scales x from 1 to 2 over half a second, which lets a test tell from the scale whether the
    // clip is running, stopped midway or reset.
    WriteData("clips/press.json", R"({"length": 0.5, "curves": [
      {"property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}]})");
    WriteScene("s", R"({"objects": [
      {"id": "sound", "name": "sound", "components": [{"type": "GeneralSoundEffects"}]},
      {"id": "target", "name": "target", "components": [{"type": "Receiver"}]},
      {"id": "go", "name": "go", "components": [{"type": "VGUIButton", "fields": {
        "target": {"ref": "target"}, "message": "Ping", "clickSound": {"asset": "sounds/click.wav"},
        "disabledOverlay": {"ref": "lock"}}}]},
      {"id": "lock", "name": "lock", "parent": "go", "active": false, "components": [{"type": "VGUIElement"}]},
      {"id": "later", "name": "later", "components": [{"type": "VGUIButton", "fields": {
        "target": {"ref": "target"}, "message": "TakeInt", "argumentKind": 1, "intArgument": 3, "delay": 1,
        "clickSound": {"asset": "sounds/click.wav"}}}]},
      {"id": "springy", "name": "springy", "components": [
        {"type": "Animation", "fields": {"clip": {"asset": "clips/press.json"}, "playAutomatically": false}},
        {"type": "VGUIButton", "fields": {"target": {"ref": "target"}, "message": "Ping", "animated": true}}]}
    ]})");
    Load("s");
  }
  ~Buttons() override { VGUIElement::inputLocked = false; }

  static VGUIButton& Button(const char* name) { return *GameObject::Find(name)->GetComponent<VGUIButton>(); }
  static Receiver& Target() { return *GameObject::Find("target")->GetComponent<Receiver>(); }
  // How many sources of the sound pool have been started since the scene began.
  static int ClicksHeard() {
    // Counts the sources playing at this moment, passing over empty entries. A sound that has
    // ended no longer counts, so the tests ask right after a click, before any frame runs.
    int playing = 0;
    for (const auto& source : AudioSourcePool::sources) playing += (source && source->isPlaying()) ? 1 : 0;
    return playing;
  }
};

TEST_F(Buttons, ADisabledButtonIgnoresClicksUntilEnabled) {
  Button("go").SetDisabled(true);
  // The click arrives by method name with a Vector3, while other tests call Click() without an
  // argument; both ways must reach the button.
  GameObject::Find("go")->SendMessage("Click", engine::Vector3(1, 2, 3));
  EXPECT_TRUE(Target().heard.empty());
  EXPECT_EQ(ClicksHeard(), 0);

  // Enable works by name as well, so another object's message can unlock a button.
  GameObject::Find("go")->SendMessage("Enable");
  GameObject::Find("go")->SendMessage("Click", engine::Vector3(1, 2, 3));
  EXPECT_EQ(Target().heard, std::vector<std::string>{"Ping"});
  ASSERT_EQ(ClicksHeard(), 1);
  // The sound comes from a pooled source and not from one on the button; the clip takes its name
  // from the file, without the extension.
  EXPECT_EQ(AudioSourcePool::sources[0]->clip()->name(), "click");
}

TEST_F(Buttons, TheOverlayFollowsSetDisabled) {
  // Reached through the button's field because the overlay starts inactive, and Find sees only
  // active objects.
  VGUIElement& lock = *Button("go").disabledOverlay;
  Button("go").Disable();
  EXPECT_TRUE(lock.IsVisible());
  Button("go").Enable();
  EXPECT_FALSE(lock.IsVisible());
  // "later" has no overlay, so disabling it must work without one.
  Button("later").SetDisabled(true);
  EXPECT_TRUE(Button("later").disabled);
}

// The sound belongs to the click and the message to the end of the delay: the click is heard at
// once, while the message waits and holds the lock.
TEST_F(Buttons, ADelayedClickSoundsAtOnceAndLocksEveryButtonUntilItsMessageGoes) {
  Button("later").Click();
  EXPECT_TRUE(VGUIElement::IsInputLocked());
  EXPECT_EQ(ClicksHeard(), 1);
  // Both clicks meet the lock, one on another button and one on the waiting button itself. Neither
  // makes a sound or leaves a message for later.
  Button("go").Click();
  Button("later").Click();
  EXPECT_EQ(ClicksHeard(), 1) << "a refused click makes no sound";
  RunFrames(30);
  EXPECT_TRUE(Target().heard.empty());
  // Thirty frames were short of the 1 s delay and 61 are past it. The message arrives once, with
  // the int from the scene, and the lock is free again for "go".
  RunFrames(31);
  EXPECT_EQ(Target().heard, std::vector<std::string>{"TakeInt 3"});
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  Button("go").Click();
  EXPECT_EQ(Target().heard, (std::vector<std::string>{"TakeInt 3", "Ping"}));
}

TEST_F(Buttons, AnAnimatedButtonPlaysItsClipAndResetsToTheFirstFrame) {
  Button("springy").Click();
  auto& animation = *GameObject::Find("springy")->GetComponent<engine::Animation>();
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_EQ(ClicksHeard(), 0) << "no click sound is set";
  // Stops partway through the clip, so that the scale has clearly left 1 and the reset has
  // something to undo.
  RunFrames(15);
  EXPECT_GT(GameObject::Find("springy")->transform().localScale().x, 1.2f);
  // Resetting must do more than stop: the clip's first frame is applied again, which brings x back
  // to exactly 1. Stopping alone would leave the button enlarged.
  GameObject::Find("springy")->SendMessage("ResetAnimation");
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_EQ(GameObject::Find("springy")->transform().localScale().x, 1.0f);
}

class Labels : public testing_support::EngineTest {
 protected:
  Labels() {
    RegisterWidgetTypes();
    // "plain" has its text mesh on its own object, "loud" has it on a child, and "mute" has none.
    WriteScene("s", R"({"objects": [
      {"id": "plain", "name": "plain", "components": [{"type": "VGUILabel"},
        {"type": "TextMesh", "fields": {"text": "from the scene"}}]},
      {"id": "loud", "name": "loud", "components": [{"type": "VGUILabel", "fields": {"upperCase": true}}]},
      {"id": "loudText", "parent": "loud", "components": [{"type": "TextMesh"}]},
      {"id": "mute", "name": "mute", "components": [{"type": "VGUILabel"}]}
    ]})");
    Load("s");
  }
  static VGUILabel& Label(const char* name) { return *GameObject::Find(name)->GetComponent<VGUILabel>(); }
};

TEST_F(Labels, TheMeshIsWrittenOnlyWhenTheShownTextChanges) {
  VGUILabel& plain = Label("plain");
  // Waking up does not overwrite the text that the scene gave the mesh.
  EXPECT_EQ(plain.textMesh->text, "from the scene");
  plain.SetText("Lap 1/3");
  EXPECT_EQ(plain.textMesh->text, "Lap 1/3");
  // Writing to the mesh behind the label's back shows whether SetText writes. The label compares
  // with the text it last set and not with the mesh, so the same text again leaves "scribbled" in
  // place.
  plain.textMesh->text = "scribbled";
  plain.SetText("Lap 1/3");
  EXPECT_EQ(plain.textMesh->text, "scribbled");
  plain.SetText("");
  EXPECT_EQ(plain.textMesh->text, "");
}

TEST_F(Labels, UpperCaseLabelsCompareTheShownText) {
  VGUILabel& loud = Label("loud");
  ASSERT_TRUE(loud.textMesh) << "found below the label";
  loud.SetText("go, go!");
  EXPECT_EQ(loud.textMesh->text, "GO, GO!");
  loud.textMesh->text = "scribbled";
  // The stored text is the capitalised one: "go, go!" was kept as "GO, GO!", so this call changes
  // nothing and the mesh is not written. GetText returns the capitals too.
  loud.SetText("GO, GO!");
  EXPECT_EQ(loud.textMesh->text, "scribbled");
  EXPECT_EQ(loud.GetText(), "GO, GO!");
}

TEST_F(Labels, UpperCaseLabelsCapitaliseEveryScriptOneLetterForOne) {
  VGUILabel& loud = Label("loud");
  // Accented Latin, Greek and Cyrillic letters have single capitals. "ß" stays as it is because
  // its usual capital form is two letters, and the Chinese characters have no case.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Łukasz Żółć", "ŁUKASZ ŻÓŁĆ"},
      {"Άλφα Ωμέγα", "ΆΛΦΑ ΩΜΈΓΑ"},
      {"Юлия Щукина", "ЮЛИЯ ЩУКИНА"},
      {"Straße 3, 李小龍", "STRAßE 3, 李小龍"},
  };
  for (const auto& [text, shown] : cases) {
    loud.SetText(text);
    EXPECT_EQ(loud.textMesh->text, shown);
    EXPECT_EQ(loud.GetText(), shown);
  }
}

TEST_F(Labels, WithoutAMeshTheTextIsKeptAndEachSearchLogs) {
  VGUILabel& mute = Label("mute");
  // The repeated "one" is no new text and starts no search. That leaves the errors from waking up,
  // from the first "one" and from "two", while the label still keeps the latest text.
  mute.SetText("one");
  mute.SetText("one");
  mute.SetText("two");
  EXPECT_EQ(mute.GetText(), "two");
  // At wake-up and at each new text.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, VGUILabel::kNoTextMeshError), 3);
}

class MaterialSwitches : public testing_support::EngineTest {
 protected:
  MaterialSwitches() {
    RegisterWidgetTypes();
    for (const char* name : {"m0", "m1", "m2"}) {
      // The files differ only in name, and the tests tell the materials apart by it.
      WriteData(std::string("materials/") + name + ".json", R"({"shader": "Unlit/Color"})");
    }
    WriteScene("s", R"({"objects": [
      {"id": "medal", "name": "medal", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Quad"}}, {"type": "MeshRenderer"},
        {"type": "VGUIMaterialSwitch", "fields": {"targetRenderer": {"ref": "medal", "component": "MeshRenderer"},
          "materials": [{"asset": "materials/m0.json"}, {"asset": "materials/m1.json"},
                        {"asset": "materials/m2.json"}]}}]},
      {"id": "bare", "name": "bare", "components": [{"type": "VGUIMaterialSwitch"}]}
    ]})");
    Load("s");
  }
};

TEST_F(MaterialSwitches, NegativeIndexesCountBackAndBadCallsAreLoggedAndIgnored) {
  auto& medal = *GameObject::Find("medal")->GetComponent<VGUIMaterialSwitch>();
  const auto shown = [&] { return medal.targetRenderer->sharedMaterial()->name(); };
  // With three materials -1 is index 2 and -3 is index 0. -7 would be -4 and is held at the first
  // material instead of being refused.
  const std::pair<int, const char*> cases[] = {{1, "m1"}, {-1, "m2"}, {-3, "m0"}, {-7, "m0"}, {0, "m0"}};
  for (const auto& [index, name] : cases) {
    medal.SetMaterialIndex(index);
    EXPECT_EQ(shown(), name) << index;
  }
  medal.SetMaterialIndex(2);
  // Index 3 is one past the end: it is logged and the renderer keeps "m2". Only negative indexes
  // are held within the list.
  medal.SetMaterialIndex(3);
  EXPECT_EQ(shown(), "m2");
  auto& bare = *GameObject::Find("bare")->GetComponent<VGUIMaterialSwitch>();
  // With an empty list even index 0 has nothing to show. This is the second of the two warnings
  // counted below, so the negative indexes above logged none.
  bare.SetMaterialIndex(0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "cannot show material"), 2);
  // Passes a valid material, so the missing renderer is the only reason for this warning.
  bare.SetRendererMaterial(medal.materials[0].get());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "has no target renderer"), 1);
}

class PersistentRoots : public testing_support::EngineTest {
 protected:
  PersistentRoots() {
    RegisterWidgetTypes();
    // A static pointer keeps its value between tests, so it is cleared before the first scene can
    // set it.
    VGUIPersistentRoot::current = nullptr;
    // The root starts below a holder, so the test can see it move to the top of the hierarchy.
    // Loading this scene again brings in a second root.
    WriteScene("menu", R"({"objects": [
      {"id": "holder", "name": "holder"},
      {"id": "ui", "name": "ui", "parent": "holder", "components": [{"type": "VGUIPersistentRoot"}]},
      {"id": "panel", "name": "panel", "parent": "ui"}
    ]})");
    WriteScene("level", R"({"objects": [{"id": "x", "name": "x"}]})");
  }
  void LoadLevel(const char* name) {
    engine::Application::LoadLevel(name);
    // Lets the load and the destructions it causes take effect before anything is checked.
    RunFrames(2);
  }
};

TEST_F(PersistentRoots, ALaterRootReplacesTheEarlierAndEveryRootOutlivesLoads) {
  Load("menu");
  RunFrames(1);
  ASSERT_TRUE(VGUIPersistentRoot::current);
  // Plain references can be kept across the loads below only because the root objects outlive
  // them.
  GameObject& first = VGUIPersistentRoot::current->gameObject();
  // The root has left its holder, which goes with its scene, and has made itself inactive.
  EXPECT_EQ(first.transform().parent(), nullptr);
  EXPECT_FALSE(first.active());

  LoadLevel("level");
  EXPECT_TRUE(VGUIPersistentRoot::current);
  // The second copy of the menu brings its own root, which takes over as current. The earlier
  // object stays, without its root component.
  LoadLevel("menu");
  ASSERT_TRUE(VGUIPersistentRoot::current);
  GameObject& second = VGUIPersistentRoot::current->gameObject();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(first.GetComponent<VGUIPersistentRoot>(), nullptr) << "only the earlier component is destroyed";
  EXPECT_FALSE(first.IsDestroyed());
  EXPECT_FALSE(second.active());
  EXPECT_EQ(second.transform().parent(), nullptr);

  // The replacement outlives a load just as the first did, and stays current when the new scene
  // has no root of its own.
  LoadLevel("level");
  EXPECT_FALSE(second.IsDestroyed());
  EXPECT_EQ(VGUIPersistentRoot::current.get(), second.GetComponent<VGUIPersistentRoot>());
}

}  // namespace
}  // namespace ui_test
