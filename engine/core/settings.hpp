#pragma once
// The values of a run's settings (setting_table.hpp), given on the command
// line as --set KEY=VALUE or read from the settings file (settings_file.hpp).

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/setting_table.hpp"

namespace engine {

struct UnknownSettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  static void Set(const SettingDefinition& setting, std::string value);
  // The setting with that key; throws UnknownSettingError naming the key
  // when there is none, and nothing is set.
  static void Set(std::string_view key, std::string value);
  static bool Has(const SettingDefinition& setting);
  // The value, or the setting's default while it is unset.
  static std::string Get(const SettingDefinition& setting);
  // A switch such as mute=1: on when set to anything but "0" or "false".
  static bool IsOn(const SettingDefinition& setting);
  static void Clear();

 private:
  static std::map<const SettingDefinition*, std::string>& Values();
};

}  // namespace engine
