#pragma once
// The text of the system keyboard stand-in and what a frame's typing does
// to it: typed text (UTF-8, as SDL's text input gives it) is appended,
// backspace removes the last character (a whole UTF-8 sequence, or one
// stray byte that does not decode, as the font shows it), return finishes.
// Nothing is taken after return.

#include <string>
#include <vector>

namespace engine::detail {

class KeyboardEditor {
 public:
  void Open(std::string text);
  // One frame's typing: its text first, then its keys in order.
  void Type(const std::string& typed, const std::vector<std::string>& keys);

  bool active() const { return active_; }
  bool done() const { return done_; }
  const std::string& text() const { return text_; }

 private:
  void RemoveLastCharacter();

  std::string text_;
  bool active_ = false;
  bool done_ = false;
};

}  // namespace engine::detail
