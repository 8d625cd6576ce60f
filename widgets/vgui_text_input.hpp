#pragma once
// A button that edits a text on the system keyboard: OpenKeyboard opens it
// with the current text, and the frame after the player finishes, the typed
// text becomes the widget's text, is remembered under prefsKey when remember
// is set, and the widget's message goes to its target without taking the
// input lock. The label shows at most maxLength characters; text holds the
// whole input while keepFullText is set, else the cut one.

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

  static void Describe(engine::TypeBuilder<VGUITextInput, VGUIButton>& type);

  // With remember set, shows the remembered text, or the label's own text when none is stored.
  void Start() override;
  // Completes the input once the keyboard opened by OpenKeyboard is done.
  void Update() override;

  void OpenKeyboard();
  // An empty input is dropped unless allowEmpty is set; editing ends either way.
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

 private:
  // Counts opened keyboards, so an input whose message opens the keyboard again keeps that one editing.
  unsigned keyboardsOpened_ = 0;
  // There is one system keyboard, and a handle to it reads whatever was opened last: the input that opened
  // it last is the only one still editing, so no other input takes that text as its own.
  static inline engine::Ref<VGUITextInput> keyboardOwner_;
};
