/*
 * Keeps the text between Open and return; typing outside that span is dropped.
 */
#include "engine/device/keyboard_editor.hpp"

#include "engine/core/utf8.hpp"

namespace engine::detail {

void KeyboardEditor::Open(std::string text) {
  text_ = std::move(text);
  active_ = true;
  done_ = false;
}

void KeyboardEditor::Type(const std::string& typed, const std::vector<std::string>& keys) {
  if (!active_) return;
  text_ += typed;
  // Keys apply after all of the frame's text: "ab" with one backspace leaves "a".
  for (const std::string& key : keys) {
    if (key == "backspace") {
      RemoveLastCharacter();
    } else if (key == "return") {
      active_ = false;
      done_ = true;
      return;
    }
  }
}

// On an empty text the start is 0 and erasing does nothing.
void KeyboardEditor::RemoveLastCharacter() { text_.erase(LastCharacterStart(text_)); }

}  // namespace engine::detail
