#pragma once
// A button that edits a text on the system keyboard: OpenKeyboard opens it
// with the current text, and the frame after the player finishes, the typed
// text becomes the widget's text, is remembered under prefsKey when remember
// is set, and the widget's message goes to its target without taking the
// input lock. The label shows at most maxLength characters; text holds the
// whole input while keepFullText is set, else the cut one.
//
// While the keyboard is open the label shows what is typed, as it is typed,
// followed by a caret, which appears as soon as the keyboard opens: the
// field shows it has the keys. Typing beyond maxLength shows the cut mark
// after the first maxLength characters, where the label will stop. When the
// keyboard closes without a completed input (an empty input dropped, or
// another input took the keyboard) the label shows again what it showed
// before; a dropped empty input also puts emptyNoticeText on emptyNotice.

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/system_keyboard.hpp"
#include "engine/scene/ref.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_label.hpp"

class VGUITextInput : public VGUIButton {
 public:
  // What OpenKeyboard enters at once when the game runs inside an editor, which has no keyboard.
  static constexpr std::string_view kEditorTestText = "Test Name";
  // Shown after the typed text while the keyboard is open.
  static constexpr std::string_view kCaret = "|";
  // Shown, while typing, after the characters the label keeps of a text longer than maxLength.
  static constexpr std::string_view kCutMark = "\u2026";

  static void Describe(engine::TypeBuilder<VGUITextInput, VGUIButton>& type);

  // With remember set, shows the remembered text, or the label's own text when none is stored.
  void Start() override;
  // Shows the typing while the keyboard opened by OpenKeyboard is open, and completes the input once it
  // is done.
  void Update() override;

  void OpenKeyboard();
  // An empty input is dropped unless allowEmpty is set, and emptyNotice says so; editing ends either way.
  void OnKeyboardDone(std::string input);
  // Lengths count characters (UTF-8 sequences), so a cut never splits one.
  // A negative maxLength is an ArgumentError.
  void SetText(std::string s);
  const std::string& GetText() const { return text; }
  bool IsEditing() const { return editing; }

  // The remembered text under key, or defaultText when nothing is stored there.
  static std::string GetSaved(std::string key, std::string defaultText);

  std::string text;
  engine::Ref<VGUILabel> label;
  std::string prefsKey;
  // The keyboard that OpenKeyboard opened last.
  std::optional<engine::SystemKeyboard> keyboard;
  int maxLength = 20;
  bool keepFullText = true;
  bool remember = false;
  bool allowEmpty = false;
  engine::KeyboardType keyboardType = engine::KeyboardType::Default;
  // A keyboard is open and its input has not been taken yet.
  bool editing = false;
  // Optional: shows emptyNoticeText once an empty input was dropped, and nothing from the next opening of
  // the keyboard on.
  engine::Ref<VGUILabel> emptyNotice;
  std::string emptyNoticeText;

 private:
  // The label shows the keyboard's text as typed so far; without a label (a scene fault that completing
  // the input reports) nothing is shown.
  void ShowTyping(const std::string& typed);
  // Editing ends without a completed input: the label shows again what it showed before.
  void StopEditing();
  void SetNotice(const std::string& notice);

  // What the label shows while no typing is shown: its text when the keyboard opened, or the last SetText.
  std::string shownWhenIdle_;
  // Counts opened keyboards, so an input whose message opens the keyboard again keeps that one editing.
  unsigned keyboardsOpened_ = 0;
  // There is one system keyboard, and a handle to it reads whatever was opened last: the input that opened
  // it last is the only one still editing, so no other input takes that text as its own.
  static inline engine::Ref<VGUITextInput> keyboardOwner_;
};
