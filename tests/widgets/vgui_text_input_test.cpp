// The text input: cutting, completed inputs, the system keyboard typed on by
// an input script, what the label shows while typing, and the remembered text.

#include "widgets/vgui_text_input.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/time.hpp"
#include "engine/device/system_keyboard.hpp"
#include "engine/input/input_script.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/widget_types.hpp"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// The scene with two inputs spells this key out as text, so a change here has to be made there
// too.
constexpr const char* kKey = "testName";

// Notes each completed input's message and whether the input lock was held when it came.
class InputReceiver : public engine::MonoBehaviour {
 public:
  // Makes the class known under the name the scenes use and lets OnInputDone be called as a
  // message.
  static void Describe(engine::TypeBuilder<InputReceiver, engine::MonoBehaviour>& type) {
    type.Name("InputReceiver").Operation("OnInputDone", &InputReceiver::OnInputDone);
  }
  void OnInputDone() {
    ++count;
    // The lock has to be read at this moment; by the time a test looks, it could have changed
    // again.
    lockedWhenReceived = VGUIElement::IsInputLocked();
  }
  int count = 0;
  bool lockedWhenReceived = false;
};

// Each test writes its scenes, loads one, gives the engine an input script where typing is needed,
// and then moves time on in tenths of a second.
class TextInputTest : public testing_support::EngineTest {
 protected:
  TextInputTest() {
    RegisterWidgetTypes();
    engine::RegisterType<InputReceiver>();
    // The lock is static and outlives a test, so it is cleared before each test and again after
    // it.
    VGUIElement::inputLocked = false;
  }
  ~TextInputTest() override { VGUIElement::inputLocked = false; }

  // A scene with a text input of the scene text "Jo" whose label shows "Nobody"; extra holds fields of the
  // input (a JSON fragment) that are added or replace the ones here. The engine reads the list of scenes at
  // the first load, so a test writes every scene it loads before loading one.
  std::string WriteInput(const std::string& extra = "") {
    nlohmann::json fields = {{"text", "Jo"},
                             {"label", {{"ref", "label"}}},
                             {"prefsKey", kKey},
                             {"target", {{"ref", "receiver"}}},
                             {"message", "OnInputDone"}};
    // The braces are added here, so extra is a bare list of members, and an empty one gives an
    // empty object. A member that is also set above is replaced: a null label takes the reference
    // away.
    fields.update(nlohmann::json::parse("{" + extra + "}"));
    const std::string scene = "input" + std::to_string(++scenes_);
    // The notice label is always in the scene, but the input refers to it only when a test adds
    // emptyNotice to the fields.
    WriteScene(scene, R"({"objects": [
      {"id": "receiver", "name": "Receiver", "components": [{"type": "InputReceiver"}]},
      {"id": "label", "name": "Label", "components": [
        {"type": "TextMesh"}, {"type": "VGUILabel", "fields": {"text": "Nobody"}}]},
      {"id": "notice", "name": "Notice", "components": [{"type": "TextMesh"}, {"type": "VGUILabel"}]},
      {"id": "input", "name": "Input", "components": [{"type": "VGUITextInput", "fields": )" +
                          fields.dump() + "}]}]}");
    // The name is returned so that a test can write all its scenes first and load them later in
    // any order.
    return scene;
  }
  void LoadInput(const std::string& extra = "") { Load(WriteInput(extra)); }
  void Script(const std::string& text) {
    // Replaces the engine's input feed, so a second Script call drops what was left of the first.
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(text, "typing")));
  }
  // Frames of 0.1 s, so script times read easily.
  void Tenths(int frames) { RunFrames(frames, 0.1); }

  // This and the lookups below search the current scene at each call, so they stay right after
  // another load, where a kept reference would not.
  static VGUITextInput& Input() { return *GameObject::Find("Input")->GetComponent<VGUITextInput>(); }
  static VGUILabel& Label() { return *GameObject::Find("Label")->GetComponent<VGUILabel>(); }
  static VGUILabel& Notice() { return *GameObject::Find("Notice")->GetComponent<VGUILabel>(); }
  static InputReceiver& Receiver() { return *GameObject::Find("Receiver")->GetComponent<InputReceiver>(); }

 private:
  int scenes_ = 0;
};

TEST_F(TextInputTest, CompletedInputIsCutForTheLabelAndKeptWholeOnlyWithKeepFullText) {
  // Exactly as long as the default limit, since these scenes set no maxLength: this text passes
  // whole, and five more letters are cut.
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  // The cut counts characters and not bytes. Twenty of these take 40 bytes and only the last
  // letter is lost; a limit of 20 bytes would leave ten.
  const std::string accented = "ÄÖÜäöüßéèêëàâîïôûçñåø";  // 21 two-byte characters
  struct Case {
    std::string input;
    bool keepFullText;
    std::string shown;
    std::string held;  // GetText, and what is saved
  } cases[] = {
      {twenty + "UVWXY", true, twenty, twenty + "UVWXY"},
      {twenty + "UVWXY", false, twenty, twenty},
      {twenty, true, twenty, twenty},
      {twenty, false, twenty, twenty},
      {accented, false, "ÄÖÜäöüßéèêëàâîïôûçñå", "ÄÖÜäöüßéèêëàâîïôûçñå"},
  };
  std::vector<std::string> scenes;
  for (const Case& c : cases) {
    scenes.push_back(WriteInput(std::string(R"("remember": true, "keepFullText": )") +
                                (c.keepFullText ? "true" : "false")));
  }
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.input + (c.keepFullText ? " keeping the full text" : " keeping the cut text"));
    Load(scenes[i]);
    // Completes the input directly, with no keyboard open, so this covers the cutting, saving and
    // sending alone.
    Input().OnKeyboardDone(c.input);
    EXPECT_EQ(Label().GetText(), c.shown);
    EXPECT_EQ(Input().GetText(), c.held);
    // The default none is no expected text, so a missing entry cannot pass as a saved one.
    EXPECT_EQ(VGUITextInput::GetSaved(kKey, "none"), c.held);
    EXPECT_EQ(Receiver().count, 1);
  }
}

TEST_F(TextInputTest, EmptyInputIsDroppedUnlessAllowedAndEndsEditingEitherWay) {
  const std::string refusing = WriteInput(R"("remember": true)");
  const std::string allowing = WriteInput(R"("remember": true, "allowEmpty": true)");
  for (const bool allowEmpty : {false, true}) {
    SCOPED_TRACE(allowEmpty ? "empty allowed" : "empty not allowed");
    Load(allowEmpty ? allowing : refusing);
    // Gives the input a text that is shown, saved and sent once, so that the checks below can tell
    // a kept text from an emptied one.
    Input().OnKeyboardDone("Ann");
    // Opens an editing session, as the empty input must end it even when its text is refused.
    GameObject::Find("Input")->SendMessage("OpenKeyboard");
    ASSERT_TRUE(Input().IsEditing());

    Input().OnKeyboardDone("");
    EXPECT_FALSE(Input().IsEditing());
    const std::string expected = allowEmpty ? "" : "Ann";
    EXPECT_EQ(Input().GetText(), expected);
    EXPECT_EQ(Label().GetText(), expected);
    EXPECT_EQ(VGUITextInput::GetSaved(kKey, "none"), expected);
    // Ann was the first message. An allowed empty input sends a second one, and a refused input
    // sends none.
    EXPECT_EQ(Receiver().count, allowEmpty ? 2 : 1);
  }
}

TEST_F(TextInputTest, KeyboardOpenedByMessageIsTakenOnceWhenTheScriptFinishesIt) {
  // With remember set and nothing stored, the input would start from the label's Nobody and not
  // from Jo.
  PlayerPrefs::SetString(kKey, "Jo");
  LoadInput(R"("remember": true, "keyboardType": 6)");
  Script("0.1 text hn\n0.2 key return\n");
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  ASSERT_TRUE(Input().keyboard.has_value());
  EXPECT_EQ(Input().keyboard->type(), engine::KeyboardType::NamePhonePad);
  EXPECT_TRUE(Input().IsEditing());

  // The first frame types hn, but the input's own text stays Jo until Return is pressed in the
  // second.
  Tenths(1);
  EXPECT_EQ(Receiver().count, 0);
  EXPECT_EQ(Input().GetText(), "Jo");
  Tenths(1);
  EXPECT_EQ(Input().GetText(), "John") << "the keyboard starts with the widget's text";
  EXPECT_EQ(Label().GetText(), "John");
  EXPECT_EQ(Receiver().count, 1);
  EXPECT_FALSE(Input().IsEditing());

  // The keyboard stays done; its text is neither saved nor sent again.
  PlayerPrefs::SetString(kKey, "Changed elsewhere");
  // Ten more frames with the keyboard still done give the input time to take the text again, which
  // would overwrite the changed entry and raise the count.
  Tenths(10);
  EXPECT_TRUE(Input().keyboard->done());
  EXPECT_EQ(Receiver().count, 1);
  EXPECT_EQ(VGUITextInput::GetSaved(kKey, "none"), "Changed elsewhere");
}

TEST_F(TextInputTest, TheLabelShowsTheTypingWithACaretFromTheOpeningOn) {
  PlayerPrefs::SetString(kKey, "Jo");
  LoadInput(R"("remember": true)");
  // One action per frame, so each frame has one expected label. The backspace removes the n, and
  // the two letters typed next are two and three bytes long, so a caret placed by bytes could
  // split them.
  Script("0.1 text hn\n0.2 key backspace\n0.3 text ñ李\n0.4 key return\n");
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  EXPECT_EQ(Label().GetText(), "Jo|") << "the field has the keys at once";
  for (const char* shown : {"John|", "Joh|", "Johñ李|"}) {
    Tenths(1);
    EXPECT_EQ(Label().GetText(), shown);
    EXPECT_EQ(Receiver().count, 0);
  }
  Tenths(1);
  EXPECT_EQ(Label().GetText(), "Johñ李") << "the caret goes with the keyboard";
  EXPECT_EQ(VGUITextInput::GetSaved(kKey, "none"), "Johñ李");
  EXPECT_EQ(Receiver().count, 1);
}

TEST_F(TextInputTest, TypingBeyondMaxLengthShowsTheCutMarkWhereTheLabelStops) {
  struct Case {
    std::vector<std::string> typed;  // a tenth of a second apart
    std::vector<std::string> shown;  // after each
    std::string completed;           // the label once Return is pressed
  } cases[] = {
      {{"Ann", "a", "belle", "xyz"}, {"Ann|", "Anna|", "Anna…|", "Anna…|"}, "Anna"},
      {{"さくら", "さくら"}, {"さくら|", "さくらさ…|"}, "さくらさ"},
  };
  std::vector<std::string> scenes;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    scenes.push_back(WriteInput(R"("maxLength": 4, "text": "")"));
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.completed);
    Load(scenes[i]);
    // Script times are game times, which go on across scene loads.
    const auto at = [](std::size_t tenths) {
      // Counts from the present game time. The first case uses five frames of 0.1 s, so fixed
      // times starting at 0.1 would already be past when the second scene loads.
      return std::to_string(engine::Time::time() + 0.1 * static_cast<double>(tenths));
    };
    std::string script;
    std::string whole;
    for (std::size_t t = 0; t < c.typed.size(); ++t) {
      // The first piece is due one tenth from now, in the first frame after the keyboard opens,
      // and each further piece one frame later.
      script += at(t + 1) + " text " + c.typed[t] + "\n";
      whole += c.typed[t];
    }
    // Return comes one frame after the last piece, so the label can be checked once with the whole
    // text typed and still uncompleted.
    Script(script + at(c.typed.size() + 1) + " key return\n");
    GameObject::Find("Input")->SendMessage("OpenKeyboard");
    for (const std::string& shown : c.shown) {
      Tenths(1);
      EXPECT_EQ(Label().GetText(), shown);
    }
    Tenths(1);
    // Mark and caret both go on completion; what stays is the plain cut text.
    EXPECT_EQ(Label().GetText(), c.completed);
    EXPECT_EQ(Input().GetText(), whole) << "keepFullText holds the whole input";
  }
}

TEST_F(TextInputTest, AnEmptyReturnSaysSoAndLeavesTheLabelAsItWas) {
  LoadInput(R"("emptyNotice": {"ref": "notice"}, "emptyNoticeText": "A name is needed")");
  // Two backspaces erase Jo in the first frame, and Return then completes an empty text. The last
  // line, at 0.4, is meant for the second opening of the keyboard.
  Script("0.1 key backspace\n0.1 key backspace\n0.2 key return\n0.4 text !\n");
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  Tenths(1);
  EXPECT_EQ(Label().GetText(), "|");
  EXPECT_EQ(Notice().GetText(), "");
  Tenths(1);
  EXPECT_EQ(Label().GetText(), "Nobody") << "what it showed before the keyboard opened";
  EXPECT_EQ(Notice().GetText(), "A name is needed");
  // The input's text and its label differ here: the label goes back to what it displayed before,
  // not to the text.
  EXPECT_EQ(Input().GetText(), "Jo");
  EXPECT_FALSE(Input().IsEditing());
  EXPECT_EQ(Receiver().count, 0);

  // Runs the frame at 0.3, so that the keyboard is open again before the key due at 0.4 arrives.
  Tenths(1);
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  EXPECT_EQ(Notice().GetText(), "") << "a new try clears the notice";
  Tenths(1);
  // The second try starts from the Jo that was kept, not from the empty text of the first.
  EXPECT_EQ(Label().GetText(), "Jo!|");
}

TEST_F(TextInputTest, MessageGoesWithoutTakingTheInputLockEvenWhenDelayedOrDisabled) {
  LoadInput(R"("delay": 0.5, "disabled": true)");
  Input().OnKeyboardDone("Kim");
  EXPECT_FALSE(VGUIElement::IsInputLocked());
  // Four frames make 0.4 s, short of the delay of 0.5 s; the fifth reaches it.
  Tenths(4);
  EXPECT_EQ(Receiver().count, 0);
  Tenths(1);
  EXPECT_EQ(Receiver().count, 1);
  // The check after completion covers the wait, and this one covers the moment of delivery.
  EXPECT_FALSE(Receiver().lockedWhenReceived);
}

TEST_F(TextInputTest, MessageThatOpensTheKeyboardAgainLeavesTheNewKeyboardEditing) {
  // The input is its own target, so completing a text sends OpenKeyboard back to it while the
  // completion is still being handled.
  LoadInput(R"("target": {"ref": "input"}, "message": "OpenKeyboard")");
  Script("0.1 text hn\n0.1 key return\n0.2 text !\n0.3 key return\n");
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  Tenths(1);
  EXPECT_EQ(Input().GetText(), "John");
  // Editing must not be ended after the message has gone out, or the keyboard just opened would be
  // dropped and the next text lost.
  EXPECT_TRUE(Input().IsEditing()) << "the input's own message opened the keyboard again";
  // The second text completes at 0.3 and its message opens the keyboard a third time, so the input
  // is editing again at the end.
  Tenths(2);
  EXPECT_EQ(Input().GetText(), "John!");
  EXPECT_TRUE(Input().IsEditing());
}

// There is one system keyboard: an input whose keyboard another input opened again no longer edits, so the
// second input's text is not taken, saved or sent by the first as well.
TEST_F(TextInputTest, OnlyTheInputThatOpenedTheKeyboardLastTakesItsText) {
  // Neither input has a text of its own and nothing is stored, so they start with Jo and Go from
  // their labels.
  WriteScene("two inputs", R"({"objects": [
    {"id": "nameReceiver", "name": "NameReceiver", "components": [{"type": "InputReceiver"}]},
    {"id": "mottoReceiver", "name": "MottoReceiver", "components": [{"type": "InputReceiver"}]},
    {"id": "nameLabel", "name": "NameLabel", "components": [
      {"type": "TextMesh"}, {"type": "VGUILabel", "fields": {"text": "Jo"}}]},
    {"id": "mottoLabel", "name": "MottoLabel", "components": [
      {"type": "TextMesh"}, {"type": "VGUILabel", "fields": {"text": "Go"}}]},
    {"id": "name", "name": "Name", "components": [{"type": "VGUITextInput", "fields": {
      "label": {"ref": "nameLabel"}, "prefsKey": "testName", "remember": true,
      "target": {"ref": "nameReceiver"}, "message": "OnInputDone"}}]},
    {"id": "motto", "name": "Motto", "components": [{"type": "VGUITextInput", "fields": {
      "label": {"ref": "mottoLabel"}, "prefsKey": "testMotto", "remember": true,
      "target": {"ref": "mottoReceiver"}, "message": "OnInputDone"}}]}
  ]})");
  Load("two inputs");
  auto input = [](const char* name) { return GameObject::Find(name)->GetComponent<VGUITextInput>(); };
  auto received = [](const char* name) {
    return GameObject::Find(name)->GetComponent<InputReceiver>()->count;
  };
  Script("0.1 text !\n0.1 key return\n");
  auto shown = [](const char* name) { return GameObject::Find(name)->GetComponent<VGUILabel>()->GetText(); };
  GameObject::Find("Name")->SendMessage("OpenKeyboard");
  EXPECT_EQ(shown("NameLabel"), "Jo|");
  GameObject::Find("Motto")->SendMessage("OpenKeyboard");
  // Opening the keyboard for Motto ends the editing of Name at once, before any frame runs.
  EXPECT_FALSE(input("Name")->IsEditing());
  EXPECT_EQ(shown("NameLabel"), "Jo") << "only the field with the keys shows a caret";
  EXPECT_EQ(shown("MottoLabel"), "Go|");
  // Both keys arrive in the first frame; the other two would let Name take the finished text late.
  Tenths(3);
  EXPECT_EQ(input("Motto")->GetText(), "Go!");
  EXPECT_EQ(received("MottoReceiver"), 1);
  EXPECT_EQ(input("Name")->GetText(), "Jo");
  EXPECT_EQ(received("NameReceiver"), 0);
  // Both inputs remember their text, but Name completed nothing, so its key must not exist.
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
  EXPECT_FALSE(input("Name")->IsEditing());
}

TEST_F(TextInputTest, InputThatFailsToCompleteIsNotTakenAgain) {
  // Without a label, completing the input raises an error inside the frame update, before the
  // message is sent.
  LoadInput(R"("label": null)");
  Script("0.1 key return\n");
  GameObject::Find("Input")->SendMessage("OpenKeyboard");
  // Five frames with a finished keyboard: if the failed input were taken again each frame, the
  // error would be logged repeatedly and not once.
  Tenths(5);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Update failed"), 1);
  EXPECT_FALSE(Input().IsEditing());
  EXPECT_EQ(Receiver().count, 0);
}

TEST_F(TextInputTest, StartShowsTheRememberedTextOrTheLabelsOwn) {
  // 25 characters, so the label shows the first 20, up to and including the space after the
  // number, while the input holds all of them.
  const std::string stored = "Remembered name, 25 long.";
  struct Case {
    const char* what;
    bool remember;
    bool storeFirst;
    std::string text;
    std::string shown;
  } cases[] = {
      {"remembered", true, true, stored, stored.substr(0, 20)},
      {"nothing stored", true, false, "Nobody", "Nobody"},
      {"not remembering", false, true, "Jo", "Nobody"},
  };
  std::vector<std::string> scenes;
  for (const Case& c : cases) scenes.push_back(WriteInput(c.remember ? R"("remember": true)" : ""));
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // The first case leaves a stored text that the second must not find.
    PlayerPrefs::DeleteAll();
    if (c.storeFirst) PlayerPrefs::SetString(kKey, stored);
    Load(scenes[i]);
    EXPECT_EQ(Input().GetText(), c.text);
    EXPECT_EQ(Label().GetText(), c.shown);
    EXPECT_EQ(PlayerPrefs::HasKey(kKey), c.storeFirst) << "start writes nothing";
  }
}

TEST_F(TextInputTest, NegativeMaxLengthIsAnErrorThatLeavesTheText) {
  // Loading a scene with this limit works; the error comes when a text is set, and before the old
  // text is replaced.
  LoadInput(R"("maxLength": -1)");
  EXPECT_THROW(Input().SetText("Kim"), engine::ArgumentError);
  EXPECT_EQ(Input().GetText(), "Jo");
}

TEST_F(TextInputTest, GetSavedReadsTheStoredTextOrTheDefault) {
  // No scene is loaded in this test: GetSaved is static and needs only the preference store.
  EXPECT_EQ(VGUITextInput::GetSaved(kKey, ""), "");
  EXPECT_EQ(VGUITextInput::GetSaved(kKey, "Someone"), "Someone");
  PlayerPrefs::SetString(kKey, "");
  EXPECT_EQ(VGUITextInput::GetSaved(kKey, "Someone"), "") << "an empty stored text is a stored text";
}

}  // namespace
