#pragma once
// The race screen's widgets as assets/prefabs/race_screen.json lays them out, read so that the prefab is
// the one place that says where a control stands by default and how large it is. Places and rectangles are
// in the screen's own frame: world units, x right, y up, the screen's centre at the origin.
//
// What an object covers is what its quads and touch boxes cover, its own and its descendants'. Texts cover
// nothing here: every text of a control stands on a quad of that control (a button's face, a plate).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/coursegen/geometry.hpp"

namespace coursegen {

struct ScreenObject {
  // Its place on the screen.
  Vec at;
  // Its own position in the prefab, relative to its parent, with its depth (negative towards the camera).
  Vec local;
  double z = 0;
  // What it covers, around at; none when it has no quad or touch box.
  bool covers = false;
  Box box{0, 0, 0, 0};
};

// A popup or notice: it shows over the course at its own place on every course.
struct ScreenPanel {
  std::string id;
  Box box;
  // The tutorial's hint notice, which shows only on the level that has the tutorial.
  bool hint = false;
};

struct ScreenPrefab {
  std::map<std::string, ScreenObject> objects;
  std::vector<ScreenPanel> panels;

  // Throws std::runtime_error naming an id the prefab does not have.
  const ScreenObject& Object(const std::string& id) const;
};

// Reads ROOT/assets/prefabs/race_screen.json. Throws std::runtime_error when it cannot be read, or when a
// widget under the screen object is turned, which this reading leaves out. A scaled object scales the places
// and the rectangles of what lies under it.
ScreenPrefab ReadScreenPrefab(const std::filesystem::path& root);

}  // namespace coursegen
