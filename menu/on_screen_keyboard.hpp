#pragma once
// A touch keyboard whose keys are one picture, drawn centred on the screen at
// its own size, with the typed text on a label. The host says where the key
// rows lie and what each row's keys type (one character a key, every key 40
// pixels wide), and hands over each new touch; the keyboard finds the key by
// arithmetic alone. It is a plain object a host script creates and drives:
//
//   keyboard.SetTexture(picture);
//   keyboard.SetRows(80, 240, 4);             // GUI pixels: rows from y 80 down to 240
//   keyboard.SetRow(0, 40, 440, "QWERTYUIOP"); // and one call for each further row
//   keyboard.SetLabel(Rect(140, 40, 200, 32), "keyboardText");
//   keyboard.Open(name, 12);
//   // then while IsActive(): HandleTouch(pointer position) for each new press, Draw() from OnGUI
//
// The touch that opens it is ignored (the first touch after each open), so a
// press on the control that opened it types nothing. A touch lands in the key
// area when it is at least a whole pixel below its top and above its bottom;
// in a row when it lies strictly right of the row's left edge and left of its
// end; a touch beyond the row's last key takes that key. Anything else misses
// (false, nothing changes), also where the host's layout leaves nothing to
// hit: the strip below the last row when the area's height is no multiple of
// the row count, no rows, rows less than a pixel high, and a row with no keys.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "menu/key_row.hpp"
#include "online/score_reply.hpp"

class OnScreenKeyboard {
 public:
  static constexpr int keyWidth = 40;
  // The key characters that delete the last character and end the entry. Enter is the score
  // service's field separator, defined once with the replies' grammar; neither is a letter a name is
  // typed with.
  static constexpr char backspaceKey = '<';
  static constexpr char enterKey = kReplySeparator;
  // Copied into ignoreNextTouch by every open.
  static constexpr bool ignoreFirstTouch = true;

  void SetTexture(engine::Texture* newPicture) { picture = engine::Ref<engine::Texture>(newPicture); }
  // The key area from top down to bottom (GUI pixels), split into count rows of a whole number of
  // pixels each; the rows start without keys. A count of 0 or less leaves no rows.
  void SetRows(int top, int bottom, int count);
  // Row index (from 0, top row first) out of range is an IndexError.
  void SetRow(int row, int x0, int x1, std::string keys);
  void SetLabel(const engine::Rect& rect, std::string styleName);

  void Open(std::string initialText, int newMaxLength);
  // Ends the entry as the enter key does.
  void Close();
  // The picture centred on the screen and the text on its label; outside OnGUI nothing.
  void Draw() const;
  // A touch at a pointer position (origin at the bottom left, y up): true when it hit a key.
  bool HandleTouch(engine::Vector2 position);
  bool IsDone() const { return done; }
  bool IsActive() const { return active; }
  const std::string& GetText() const { return text; }
  // Removes the last character, if there is one.
  void Backspace();

  engine::Ref<engine::Texture> picture;
  std::string text;
  // The skin style of the label, by name; absent: the skin's label style.
  std::optional<std::string> labelStyle;
  // Top row first.
  std::vector<KeyRow> rows;
  bool done = false;
  int rowHeight = 1;
  bool active = false;
  // A key types only while the text is shorter than this (in characters).
  int maxLength = 20;
  // Its y is the top of the rows and its height theirs together; its x and width play no part.
  engine::Rect keyArea;
  engine::Rect labelRect{0, 0, 200, 32};
  bool ignoreNextTouch = false;
};
