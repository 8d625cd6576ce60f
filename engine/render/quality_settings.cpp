#include "engine/render/quality_settings.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/settings.hpp"

namespace engine {

namespace {

constexpr int kDefaultLevel = 3;
std::optional<int> chosenLevel;

int LevelFromSettings() {
  return QualitySettings::ParseLevel(Settings::Get(QualitySettings::kSetting)).value_or(kDefaultLevel);
}

}  // namespace

std::optional<int> QualitySettings::ParseLevel(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kLevelCount) return text[0] - '0';
  return std::nullopt;
}

int QualitySettings::currentLevel() { return chosenLevel ? *chosenLevel : LevelFromSettings(); }

void QualitySettings::set_currentLevel(int level) { chosenLevel = std::clamp(level, 0, kLevelCount - 1); }

}  // namespace engine
