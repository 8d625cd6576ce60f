/*
 * Keeps one class-wide text entry and lets a fixed grid of buttons and a text field edit it. Open
 * sets the text, limit and done flag and builds the key rectangles if there are none; Draw returns
 * early until that has happened. Drawing and layout walk the same row table, so a rectangle's
 * index and the letter it types agree.
 */
#include "menu/gui_keyboard.hpp"

#include "engine/core/utf8.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/type_builder.hpp"
#include "menu/text_characters.hpp"

using namespace engine;

namespace {

// From one letter to the next in a row: the default key width, whatever the key width is.
constexpr auto kKeyStep = static_cast<float>(GuiKeyboard::kDefaultKeyWidth);

struct LetterRow {
  std::string_view letters;
  std::size_t first;  // the key index of its first letter
  float x;
  float y;
};
// The rows start at keys 0, 10 and 19; the third row's seven letters end at key 25, just before
// space.
constexpr std::array<LetterRow, 3> kLetterRows{{
    {GuiKeyboard::kFirstRow, 0, 15, 85},
    {GuiKeyboard::kSecondRow, GuiKeyboard::kFirstRow.size(), 35, 135},
    {std::string_view(GuiKeyboard::kThirdRow.data(), GuiKeyboard::kThirdRow.size()),
     GuiKeyboard::kFirstRow.size() + GuiKeyboard::kSecondRow.size(), 87, 185},
}};
// The letters are keys 0 to 25, the special keys follow.
static_assert(GuiKeyboard::kFirstRow.size() + GuiKeyboard::kSecondRow.size() +
                  GuiKeyboard::kThirdRow.size() ==
              GuiKeyboard::kSpaceKey);

// Key index is the row's first key plus the place in the row. S is the second letter of the second
// row: key 10 + 1 = 11, at x 35 + 45 = 80, y 135.
std::array<Rect, GuiKeyboard::kKeyCount> BuildKeyRects() {
  const auto width = static_cast<float>(GuiKeyboard::keyWidth);
  const auto height = static_cast<float>(GuiKeyboard::keyHeight);
  std::array<Rect, GuiKeyboard::kKeyCount> rects;
  for (const LetterRow& row : kLetterRows) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      rects[row.first + i] = Rect(row.x + kKeyStep * static_cast<float>(i), row.y, width, height);
    }
  }
  rects[GuiKeyboard::kSpaceKey] = Rect(160, 240, 170, height);
  // Three pixels lower and three shorter than the third row, so the bottom edges meet: 188 + 32 =
  // 185 + 35 = 220.
  rects[GuiKeyboard::kBackspaceKey] = Rect(405, 188, 70, height - 3);
  rects[GuiKeyboard::kClearKey] = Rect(5, 188, 78, height - 3);
  rects[GuiKeyboard::kDoneKey] = Rect(400, 240, 75, height);
  return rects;
}

// A negative length is tested first because the cast would turn it into a huge limit that no text
// exceeds.
bool LongerThan(const std::string& text, int length) {
  return length < 0 || CharacterCount(text) > static_cast<std::size_t>(length);
}

}  // namespace

void GuiKeyboard::Describe(TypeBuilder<GuiKeyboard, MonoBehaviour>& type) { type.Name("GuiKeyboard"); }

void GuiKeyboard::Open(std::string initialText, int newMaxLength) {
  text = std::move(initialText);
  done = false;
  maxLength = newMaxLength;
  // Kept until Reset, so a key size changed after the first open has no effect before then.
  if (!keyRects) keyRects = BuildKeyRects();
}

void GuiKeyboard::Draw() {
  const GUISkin* skin = GUI::skin();
  if (skin == nullptr || !keyRects) return;
  const int width = Screen::width();
  GUI::Box(Rect(0, 0, static_cast<float>(width), static_cast<float>(Screen::height())), "");
  const GUIStyle field = skin->GetStyle(kFieldStyle);
  const GUIStyle letter = skin->GetStyle(kLetterStyle);
  const GUIStyle command = skin->GetStyle(kCommandStyle);
  GUI::Label(Rect(static_cast<float>(width / 2 - 200), 5, 400, 30), prompt, field);
  // The field's result replaces the text before the buttons run, so a pressed key adds to the
  // edited text. On a screen 480 wide the field starts at 240 - 220 = 20.
  text = GUI::TextField(Rect(static_cast<float>(width / 2 - 220), 35, 450, 45), text, field);

  const std::array<Rect, kKeyCount>& rects = *keyRects;
  for (const LetterRow& row : kLetterRows) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      if (GUI::Button(rects[row.first + i], row.letters.substr(i, 1), letter)) text += row.letters[i];
    }
  }
  if (GUI::Button(rects[kSpaceKey], kSpaceLabel, command)) text += kSpaceCharacter;
  if (GUI::Button(rects[kBackspaceKey], kBackspaceLabel, command)) Backspace();
  if (GUI::Button(rects[kClearKey], kClearLabel, command)) text.clear();
  if (GUI::Button(rects[kDoneKey], kDoneLabel, command)) done = true;

  // Comes last to catch what either the field or a key added during this event.
  if (LongerThan(text, maxLength)) Backspace();
}

// Erases from the last character's first byte to the end, so a character of several bytes goes
// whole.
void GuiKeyboard::Backspace() { text.erase(LastCharacterStart(text)); }

void GuiKeyboard::Reset() {
  keyHeight = kDefaultKeyHeight;
  keyWidth = kDefaultKeyWidth;
  text.clear();
  done = false;
  maxLength = kDefaultMaxLength;
  // Makes the next open build the rectangles again from the sizes restored above.
  keyRects.reset();
}
