#include "engine/core/settings.hpp"

namespace engine {

std::map<const SettingDefinition*, std::string>& Settings::Values() {
  static std::map<const SettingDefinition*, std::string> values;
  return values;
}

void Settings::Set(const SettingDefinition& setting, std::string value) {
  Values()[&setting] = std::move(value);
}

void Settings::Set(std::string_view key, std::string value) {
  const SettingDefinition* setting = SettingTable::Find(key);
  if (setting == nullptr) throw UnknownSettingError("there is no setting '" + std::string(key) + "'");
  Set(*setting, std::move(value));
}

bool Settings::Has(const SettingDefinition& setting) { return Values().contains(&setting); }

std::string Settings::Get(const SettingDefinition& setting) {
  auto found = Values().find(&setting);
  return found == Values().end() ? std::string(setting.defaultValue) : found->second;
}

bool Settings::IsOn(const SettingDefinition& setting) {
  auto found = Values().find(&setting);
  return found != Values().end() && found->second != "0" && found->second != "false";
}

void Settings::Clear() { Values().clear(); }

}  // namespace engine
