#pragma once
// The gallery's texture keyboard picture: its size and its four rows of keys,
// each key 40 pixels wide and each row 40 pixels high. tools/artgen draws the
// picture from this layout and the gallery's host sets up the keyboard from
// it, so the keys drawn are the keys a touch hits. Positions are picture
// pixels from its top left; a row's last key reaches to the row's end, so a
// run of one character draws as one wide key (the space bar) and the last key
// of a row may be wider than the others (backspace, enter).

#include <string>
#include <vector>

#include "menu/on_screen_keyboard.hpp"

namespace key_picture {

constexpr int kWidth = 400;
constexpr int kHeight = 160;
constexpr int kRowHeight = kHeight / 4;

struct Row {
  std::string keys;
  int x0;
  int x1;
};

inline std::vector<Row> Rows() {
  return {
      {"QWERTYUIOP", 0, 400},
      {"ASDFGHJKL", 20, 380},
      {std::string("ZXCVBNM") + OnScreenKeyboard::backspaceKey, 40, 400},
      {std::string("     ") + OnScreenKeyboard::enterKey, 80, 400},
  };
}

}  // namespace key_picture
