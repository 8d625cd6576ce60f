#include "widgets/vgui_text_input.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/type_builder.hpp"

using engine::PlayerPrefs;

namespace {

// The first count characters of s; a character is a UTF-8 sequence, whose continuation bytes are 10xxxxxx.
std::string FirstCharacters(const std::string& s, int count) {
  int characters = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (characters == count) return s.substr(0, i);
    ++characters;
  }
  return s;
}

// Clears editing when the input it completes ends, also by a fault, so an input is never taken twice;
// unless a keyboard was opened meanwhile (the widget's message may open it again), which is then edited.
class EditingEnd {
 public:
  EditingEnd(bool& editing, const unsigned& keyboardsOpened)
      : editing_(editing), keyboardsOpened_(keyboardsOpened), openedBefore_(keyboardsOpened) {}
  EditingEnd(const EditingEnd&) = delete;
  EditingEnd& operator=(const EditingEnd&) = delete;
  ~EditingEnd() {
    if (keyboardsOpened_ == openedBefore_) editing_ = false;
  }

 private:
  bool& editing_;
  const unsigned& keyboardsOpened_;
  const unsigned openedBefore_;
};

}  // namespace

void VGUITextInput::Describe(engine::TypeBuilder<VGUITextInput, VGUIButton>& type) {
  type.Name("VGUITextInput")
      .Field("text", &VGUITextInput::text)
      .Field("label", &VGUITextInput::label)
      .Field("prefsKey", &VGUITextInput::prefsKey)
      .Field("maxLength", &VGUITextInput::maxLength)
      .Field("keepFullText", &VGUITextInput::keepFullText)
      .Field("remember", &VGUITextInput::remember)
      .Field("allowEmpty", &VGUITextInput::allowEmpty)
      .Field("keyboardType", &VGUITextInput::keyboardType)
      .Field("emptyNotice", &VGUITextInput::emptyNotice)
      .Field("emptyNoticeText", &VGUITextInput::emptyNoticeText)
      .Operation("OpenKeyboard", &VGUITextInput::OpenKeyboard);
}

void VGUITextInput::Start() {
  if (remember) SetText(PlayerPrefs::GetString(prefsKey, label->GetText()));
}

void VGUITextInput::Update() {
  // The keyboard stays done until it is opened again: its text is taken only while this widget edits it.
  if (!editing || !keyboard) return;
  if (keyboard->done()) {
    OnKeyboardDone(keyboard->text());
  } else {
    ShowTyping(keyboard->text());
  }
}

void VGUITextInput::OpenKeyboard() {
  if (engine::Application::isEditor()) {
    OnKeyboardDone(std::string(kEditorTestText));
    return;
  }
  SetNotice("");
  if (VGUITextInput* previous = keyboardOwner_.get(); previous != nullptr && previous != this) {
    previous->StopEditing();
  }
  // While editing, the label shows the typing (opened again while typing) or what the completed input's
  // SetText gave it (opened again by the input's own message): either way shownWhenIdle_ already holds it.
  if (!editing && label) shownWhenIdle_ = label->GetText();
  keyboard = engine::SystemKeyboard::Open(text, keyboardType);
  keyboardOwner_ = this;
  ++keyboardsOpened_;
  editing = true;
  ShowTyping(text);
}

void VGUITextInput::OnKeyboardDone(std::string input) {
  const EditingEnd end(editing, keyboardsOpened_);
  if (!allowEmpty && input.empty()) {
    StopEditing();
    SetNotice(emptyNoticeText);
    return;
  }
  SetText(std::move(input));
  if (remember) PlayerPrefs::SetString(prefsKey, text);
  Activate(false);
}

void VGUITextInput::SetText(std::string s) {
  if (maxLength < 0) throw engine::ArgumentError("a text input's maxLength must not be negative");
  std::string cut = FirstCharacters(s, maxLength);
  text = keepFullText ? std::move(s) : cut;
  label->SetText(cut);
  shownWhenIdle_ = std::move(cut);
}

void VGUITextInput::ShowTyping(const std::string& typed) {
  if (!label) return;
  std::string shown = FirstCharacters(typed, std::max(maxLength, 0));
  if (shown.size() < typed.size()) shown += kCutMark;
  label->SetText(shown + std::string(kCaret));
}

void VGUITextInput::StopEditing() {
  if (editing && label) label->SetText(shownWhenIdle_);
  editing = false;
}

void VGUITextInput::SetNotice(const std::string& notice) {
  if (emptyNotice) emptyNotice->SetText(notice);
}

std::string VGUITextInput::GetSaved(std::string key, std::string defaultText) {
  return PlayerPrefs::GetString(key, defaultText);
}
