#pragma once
// One row of the texture keyboard's keys: the characters its keys type, left
// to right, one character a key, and where the row lies on the screen (GUI
// pixels).

#include <optional>
#include <string>

struct KeyRow {
  // Absent until the host gives the row its keys.
  std::optional<std::string> keys;
  // The row's left edge.
  int x = 0;
  // How far the row reaches from its left edge; past its last key, touches still take the last key.
  int width = 0;
};
