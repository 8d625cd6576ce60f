/*
 * Walks the settings table in order and throws at the first set value its entry refuses, so later
 * ones go unreported.
 */
#include "app/settings_check.hpp"

#include <string>

#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"

using engine::SettingDefinition;
using engine::Settings;

void CheckSettings() {
  for (const SettingDefinition* setting : engine::SettingTable::All()) {
    if (!Settings::Has(*setting)) continue;
    // An empty result means accepted; a reason must read on from the quoted key.
    if (const auto reason = setting->refusal(Settings::Get(*setting))) {
      throw SettingError("the setting '" + std::string(setting->key) + "' " + *reason);
    }
  }
}
