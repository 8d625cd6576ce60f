#pragma once
// The graphics quality level, 0 (fastest) to 5 (best); the game picks
// cheaper content at the two lowest levels. The renderer draws the same at
// every level. Starts at 3, or at the setting "quality" when that is a level.

namespace engine {

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static int currentLevel();
  // Clamped to 0..5.
  static void set_currentLevel(int level);
};

}  // namespace engine
