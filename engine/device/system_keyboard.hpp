#pragma once
// The system keyboard stand-in. There is one keyboard; Open shows it with a
// text to edit and returns a handle to it. It takes what the player types on
// the window's keyboard or what an input script's text and key events type,
// from the frame after it was opened: text is appended, backspace removes a
// character, return finishes. Once finished it is no longer active and done
// stays true until the next Open.

#include <string>

namespace engine {

// How the keyboard is laid out; the stand-in keeps it and accepts any text.
enum class KeyboardType {
  Default = 0,
  AsciiCapable = 1,
  NumbersAndPunctuation = 2,
  Url = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
};

class SystemKeyboard {
 public:
  static SystemKeyboard Open(std::string text, KeyboardType type = KeyboardType::Default);

  // The keyboard is shown and taking typing.
  bool active() const;
  // The player finished with return; stays true until the next Open.
  bool done() const;
  // The edited text (UTF-8).
  const std::string& text() const;
  KeyboardType type() const;
};

}  // namespace engine
