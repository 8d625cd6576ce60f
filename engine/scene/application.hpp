#pragma once
// The running game as a whole: scene loading by name, quitting, and what kind
// of program this is.

#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Loads the scene at the end of this frame: the calling handler and the
  // rest of the frame finish on the old scene. An unknown name is logged and
  // nothing is loaded.
  static void LoadLevel(std::string_view name);
  static void LoadLevel(int index);
  static const std::string& loadedLevelName();
  static int loadedLevel();
  static int levelCount();
  // Ends the run after this frame.
  static void Quit();
  // The game never runs inside an editor.
  static bool isEditor() { return false; }
};

}  // namespace engine
