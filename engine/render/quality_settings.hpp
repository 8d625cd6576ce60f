#pragma once
// The graphics quality level, 0 (fastest) to 5 (best); the game picks
// cheaper content at the two lowest levels. The renderer draws the same at
// every level. Starts at the setting `quality` (setting_table.hpp).

#include <optional>
#include <string_view>

namespace engine {

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  // The level a `quality` text names: one digit from 0 to 5, nothing else.
  static std::optional<int> ParseLevel(std::string_view text);
  static int currentLevel();
  // Clamped to 0..5.
  static void set_currentLevel(int level);
};

}  // namespace engine
