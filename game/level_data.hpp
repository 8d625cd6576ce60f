#pragma once
// One level of the table: its key (the level's scene name, the key of its
// built-in line and part of every saved key of the level), its title, laps
// and start arrangement, and what the store says of it.

#include <string>

class LevelData {
 public:
  LevelData(std::string key, std::string title, bool flagged, int laps, bool separateStarts);

  std::string key;
  std::string title;
  // Marks the last level of groups 2 and 4; nothing reads it.
  bool flagged;
  int laps;
  // Every racer on its own start point, colliding with the others.
  bool separateStarts;
  // -1 nothing stored, 1 won, 0 cleared; only exactly 1 counts as a win.
  int result = -1;
  bool locked = false;
  // The score service's last returned best time in seconds, -1 none. It
  // reads 0 until results are first loaded.
  float bestTime = 0.0f;
};
