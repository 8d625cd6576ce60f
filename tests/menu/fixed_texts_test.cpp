// The fixed texts of the two name keyboards and the resource debug screen
// have the lengths their places are made for, and the keys' characters are
// told apart.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "menu/gui_keyboard.hpp"
#include "menu/on_screen_keyboard.hpp"
#include "widgets/resource_debug_gui.hpp"

namespace {

// Compares each text with a length written by hand, so changing a text to another length means
// changing its row too. Lengths are counted in bytes: a character outside ASCII would count more
// than once in UTF-8.
TEST(FixedTexts, EachHasTheLengthOfItsPlace) {
  using Debug = ResourceDebugGUI;
  const struct {
    const char* what;
    std::string_view text;
    std::size_t length;
  } texts[] = {
      {"prompt", GuiKeyboard::prompt, 15},
      {"space label", GuiKeyboard::kSpaceLabel, 5},
      {"backspace label", GuiKeyboard::kBackspaceLabel, 4},
      {"clear label", GuiKeyboard::kClearLabel, 5},
      {"done label", GuiKeyboard::kDoneLabel, 4},
      {"field style", GuiKeyboard::kFieldStyle, 9},
      {"letter style", GuiKeyboard::kLetterStyle, 19},
      {"command style", GuiKeyboard::kCommandStyle, 20},
      {"caption 1", Debug::kCaptions[0], 4},
      {"caption 2", Debug::kCaptions[1], 9},
      {"caption 3", Debug::kCaptions[2], 11},
      {"caption 4", Debug::kCaptions[3], 7},
      {"caption 5", Debug::kCaptions[4], 12},
      {"caption 6", Debug::kCaptions[5], 11},
      {"texture prefix", Debug::kTexturePrefix, 8},
      {"separator", Debug::kSeparator, 2},
      {"after the name", Debug::kOpen, 1},
      {"between width and height", Debug::kBy, 3},
      {"texture line's end", Debug::kClose, 1},
      {"mesh prefix", Debug::kMeshPrefix, 5},
      {"audio clip prefix", Debug::kAudioClipPrefix, 11},
      {"audio clip line's end", Debug::kSecondsClose, 9},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong text, each with
  // its label and content.
  for (const auto& text : texts) EXPECT_EQ(text.text.size(), text.length) << text.what << ": " << text.text;
}

TEST(FixedTexts, KeyCharactersAreAllDifferent) {
  // A set keeps one copy of each character, so 26 keys with one letter repeated would leave 25 and
  // fail the size check below.
  std::set<char> letters(GuiKeyboard::kFirstRow.begin(), GuiKeyboard::kFirstRow.end());
  letters.insert(GuiKeyboard::kSecondRow.begin(), GuiKeyboard::kSecondRow.end());
  letters.insert(GuiKeyboard::kThirdRow.begin(), GuiKeyboard::kThirdRow.end());
  EXPECT_EQ(letters.size(), 26u);
  EXPECT_EQ(letters.count(GuiKeyboard::kSpaceCharacter), 0u);
  // Compared directly because the count below only looks for these two keys among the letters and
  // would miss them being equal to each other.
  EXPECT_NE(OnScreenKeyboard::backspaceKey, OnScreenKeyboard::enterKey);
  // Each count in a set is 0 or 1, so a sum of 0 means that neither key is a letter.
  EXPECT_EQ(letters.count(OnScreenKeyboard::backspaceKey) + letters.count(OnScreenKeyboard::enterKey), 0u);
}

}  // namespace
