#include "engine/render/quality_settings.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/settings.hpp"

namespace engine {

namespace {

std::optional<int> chosenLevel;

// A value that is no level (one the start-up check would refuse) counts as
// unset.
int LevelFromSettings() {
  const auto level = QualitySettings::ParseLevel(Settings::Get(SettingTable::quality));
  return level ? *level : *QualitySettings::ParseLevel(SettingTable::quality.defaultValue);
}

}  // namespace

std::optional<int> QualitySettings::ParseLevel(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kLevelCount) return text[0] - '0';
  return std::nullopt;
}

int QualitySettings::currentLevel() { return chosenLevel ? *chosenLevel : LevelFromSettings(); }

void QualitySettings::set_currentLevel(int level) { chosenLevel = std::clamp(level, 0, kLevelCount - 1); }

}  // namespace engine
