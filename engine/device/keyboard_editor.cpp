#include "engine/device/keyboard_editor.hpp"

namespace engine::detail {

void KeyboardEditor::Open(std::string text) {
  text_ = std::move(text);
  active_ = true;
  done_ = false;
}

void KeyboardEditor::Type(const std::string& typed, const std::vector<std::string>& keys) {
  if (!active_) return;
  text_ += typed;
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

void KeyboardEditor::RemoveLastCharacter() {
  // Continuation bytes are 10xxxxxx; the character starts at the first byte that is not one.
  std::size_t end = text_.size();
  while (end > 0) {
    --end;
    if ((static_cast<unsigned char>(text_[end]) & 0xC0) != 0x80) break;
  }
  text_.erase(end);
}

}  // namespace engine::detail
