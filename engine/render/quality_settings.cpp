/*
 * Keeps one process-wide quality level: a level set by the game wins, and until then every read
 * consults the setting again.
 */
#include "engine/render/quality_settings.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/settings.hpp"

namespace engine {

namespace {

constexpr int kDefaultLevel = 3;
std::optional<int> chosenLevel;

int LevelFromSettings() {
  const std::string text = Settings::Get("quality");
  // Exactly one digit counts: "5" gives 5, while "6", "10" and an empty text give kDefaultLevel.
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + QualitySettings::kLevelCount)
    return text[0] - '0';
  return kDefaultLevel;
}

}  // namespace

int QualitySettings::currentLevel() { return chosenLevel ? *chosenLevel : LevelFromSettings(); }

void QualitySettings::set_currentLevel(int level) { chosenLevel = std::clamp(level, 0, kLevelCount - 1); }

}  // namespace engine
