/*
 * Turns touch positions into edits of a text by dividing distances by the row height and key
 * width; the picture plays no part in finding a key. SetRows comes before SetRow because it
 * replaces all rows, and the layout then serves any number of openings. HandleTouch does not look
 * at the active flag, so the host decides when to pass touches on.
 */
#include "menu/on_screen_keyboard.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/utf8.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/screen.hpp"
#include "menu/text_characters.hpp"

using namespace engine;

void OnScreenKeyboard::SetRows(int top, int bottom, int count) {
  keyArea.y = static_cast<float>(top);
  keyArea.height = static_cast<float>(bottom - top);
  // A negative count is raised to 0 before the cast, which would otherwise make it enormous.
  rows.assign(static_cast<std::size_t>(std::max(count, 0)), KeyRow());
  // With no rows there is nothing to divide among; a height of 0 makes every touch miss.
  rowHeight = count > 0 ? static_cast<int>(static_cast<float>(bottom - top) / static_cast<float>(count)) : 0;
}

void OnScreenKeyboard::SetRow(int row, int x0, int x1, std::string keys) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
    throw IndexError("key row " + std::to_string(row) + " of " + std::to_string(rows.size()));
  }
  KeyRow& target = rows[static_cast<std::size_t>(row)];
  target.keys = std::move(keys);
  target.x = x0;
  // From 40 to 440 gives 400, room for ten keys of 40.
  target.width = x1 - x0;
}

void OnScreenKeyboard::SetLabel(const Rect& rect, std::string styleName) {
  labelRect = rect;
  labelStyle = std::move(styleName);
}

void OnScreenKeyboard::Open(std::string initialText, int newMaxLength) {
  text = std::move(initialText);
  done = false;
  maxLength = newMaxLength;
  active = true;
  ignoreNextTouch = ignoreFirstTouch;
}

// The text stays, so the host can still read it after the entry ends.
void OnScreenKeyboard::Close() {
  done = true;
  active = false;
}

void OnScreenKeyboard::Draw() const {
  const GUISkin* skin = GUI::skin();
  if (skin == nullptr) return;
  // Without a picture the label is still drawn.
  if (Texture* shown = picture.get()) {
    const int width = shown->width();
    const int height = shown->height();
    GUI::DrawTexture(Rect(static_cast<float>((Screen::width() - width) / 2),
                          static_cast<float>((Screen::height() - height) / 2), static_cast<float>(width),
                          static_cast<float>(height)),
                     shown);
  }
  GUI::Label(labelRect, text, labelStyle ? skin->GetStyle(*labelStyle) : skin->label);
}

// On a screen 320 high with rows from 80 to 240 in four, a touch at (130, 150) has depth 320 - 150
// - 80 = 90, so row 90 / 40 = 2. If that row starts at x 40, dx is 90 and the column is 2, its
// third key.
bool OnScreenKeyboard::HandleTouch(Vector2 position) {
  if (ignoreNextTouch) {
    ignoreNextTouch = false;
    return false;
  }
  // The touch's depth below the top of the key area, made whole towards zero. The bounds are tested
  // before it is made whole (a whole depth above 0 is a depth of at least 1), which keeps any
  // position, however far off the screen, a plain miss.
  const float depth = static_cast<float>(Screen::height()) - position.y - keyArea.y;
  // The negated comparisons also turn away NaN, and the row height is tested before it divides.
  if (!(depth >= 1.0f) || !(depth < keyArea.height) || rowHeight <= 0) return false;
  const auto rowIndex = static_cast<std::size_t>(static_cast<int>(depth) / rowHeight);
  // An area 170 high in four rows has rows of 42; depth 169 gives row 4, which does not exist.
  if (rowIndex >= rows.size()) return false;
  const KeyRow& row = rows[rowIndex];
  // An empty row must stop here, or the count minus one below would wrap around.
  if (!row.keys || row.keys->empty()) return false;

  const float dx = position.x - static_cast<float>(row.x);
  if (!(dx > 0.0f) || !(dx < static_cast<float>(row.width))) return false;
  // In a row 420 wide with ten keys, dx 410 gives column 10, cut back to 9.
  const std::size_t column =
      std::min(static_cast<std::size_t>(dx / static_cast<float>(keyWidth)), CharacterCount(*row.keys) - 1);
  const std::string_view key = CharacterAt(*row.keys, column);
  if (key == std::string_view(&backspaceKey, 1)) {
    Backspace();
  } else if (key == std::string_view(&enterKey, 1)) {
    Close();
  } else if (maxLength > 0 && CharacterCount(text) < static_cast<std::size_t>(maxLength)) {
    text += key;
  }
  // A key that was hit counts even when the text is full and nothing was added.
  return true;
}

void OnScreenKeyboard::Backspace() { text.erase(LastCharacterStart(text)); }
