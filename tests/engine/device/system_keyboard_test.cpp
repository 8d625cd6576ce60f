// The system keyboard stand-in, typed on by an input script.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/system_keyboard.hpp"
#include "engine/input/input_script.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::KeyboardType;
using engine::SystemKeyboard;

class Keyboard : public testing_support::EngineTest {
 protected:
  // An empty scene lets frames run with nothing but the script acting on the keyboard.
  Keyboard() {
    WriteScene("s", R"({"objects": []})");
    Load("s");
  }
  // Parses the script and hands it to the engine, which owns it from then on.
  void Script(const std::string& text) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(text, "t")));
  }
  // Frames of 0.1 s, so script times read easily.
  void Tenths(int frames) { RunFrames(frames, 0.1); }
};

// Each frame takes the script lines of its own time: at 0.3 "ëé" is typed and one backspace leaves
// "ë". Return at 0.4 ends the typing, so the lines at 0.5 change nothing.
TEST_F(Keyboard, TakesTypingUntilReturnAndStaysDoneUntilTheNextOpen) {
  Script(
      "0.1 text Lee\n"
      "0.2 key backspace\n"
      "0.3 text ëé\n"
      "0.3 key backspace\n"
      "0.4 text !\n"
      "0.4 key return\n"
      "0.5 text late\n"
      "0.5 key backspace\n");
  const SystemKeyboard keyboard = SystemKeyboard::Open("Ann ", KeyboardType::NamePhonePad);
  EXPECT_TRUE(keyboard.active());
  EXPECT_FALSE(keyboard.done());
  EXPECT_EQ(keyboard.type(), KeyboardType::NamePhonePad);
  const std::string texts[] = {"Ann Lee", "Ann Le", "Ann Leë", "Ann Leë!", "Ann Leë!"};
  for (const std::string& text : texts) {
    Tenths(1);
    EXPECT_EQ(keyboard.text(), text);
  }
  EXPECT_FALSE(keyboard.active());
  Tenths(10);
  EXPECT_TRUE(keyboard.done());

  const SystemKeyboard again = SystemKeyboard::Open("", KeyboardType::Default);
  // Opening another keyboard changes what the first handle reports: it is no longer done, though
  // nobody touched it.
  EXPECT_FALSE(keyboard.done());
  EXPECT_TRUE(again.active());
  EXPECT_EQ(again.text(), "");
}

// Backspace removes characters, not bytes: the two at 0.4 take "ия", and the two at 0.6 take a
// three-byte and then a four-byte character.
TEST_F(Keyboard, TakesNamesInAnyScriptAndBackspaceTakesAWholeCharacter) {
  Script(
      "0.1 text Łukasz Żółć\n"
      "0.2 key backspace\n"
      "0.3 text ć, Άλφα Юлия\n"
      "0.4 key backspace\n"
      "0.4 key backspace\n"
      "0.5 text \xF0\x9F\x98\x80李\n"
      "0.6 key backspace\n"
      "0.6 key backspace\n");
  const SystemKeyboard keyboard = SystemKeyboard::Open("");
  const std::string texts[] = {"Łukasz Żółć",
                               "Łukasz Żół",
                               "Łukasz Żółć, Άλφα Юлия",
                               "Łukasz Żółć, Άλφα Юл",
                               "Łukasz Żółć, Άλφα Юл\xF0\x9F\x98\x80李",
                               "Łukasz Żółć, Άλφα Юл"};
  for (const std::string& text : texts) {
    Tenths(1);
    EXPECT_EQ(keyboard.text(), text);
  }
}

// The byte 0x80 follows a complete "ë", so it goes alone first; the next backspace takes both
// bytes of "ë".
TEST_F(Keyboard, BackspaceTakesAStrayByteAloneAsTheFontShowsIt) {
  Script("0.1 key backspace\n0.2 key backspace\n");
  const SystemKeyboard keyboard = SystemKeyboard::Open("Zoë\x80");
  Tenths(1);
  EXPECT_EQ(keyboard.text(), "Zoë");
  Tenths(1);
  EXPECT_EQ(keyboard.text(), "Zo");
}

TEST_F(Keyboard, IgnoresWhatWasTypedInTheFrameItOpened) {
  Script("0.1 text x\n0.1 key return\n0.2 text y\n");
  // Runs the 0.1 frame before the keyboard opens, so neither "x" nor the return may reach it. Only
  // "y" from the next frame is added, and the keyboard stays active.
  Tenths(1);
  const SystemKeyboard keyboard = SystemKeyboard::Open("a");
  Tenths(2);
  EXPECT_EQ(keyboard.text(), "ay");
  EXPECT_TRUE(keyboard.active());
  EXPECT_EQ(keyboard.type(), KeyboardType::Default);
}

// Five frames pass before the text is read once. Each must still have been taken in order: a, ab,
// a, ac.
TEST_F(Keyboard, TakesEveryFrameOfTypingEvenWhenNotAskedEveryFrame) {
  Script("0.1 text a\n0.2 text b\n0.3 key backspace\n0.4 text c\n");
  const SystemKeyboard keyboard = SystemKeyboard::Open("");
  Tenths(5);
  EXPECT_EQ(keyboard.text(), "ac");
}

}  // namespace
