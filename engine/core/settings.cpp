#include "engine/core/settings.hpp"

namespace engine {

std::map<std::string, std::string, std::less<>>& Settings::Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

void Settings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }

bool Settings::Has(std::string_view key) { return Values().find(key) != Values().end(); }

std::string Settings::Get(std::string_view key, std::string_view defaultValue) {
  auto found = Values().find(key);
  return found == Values().end() ? std::string(defaultValue) : found->second;
}

bool Settings::IsOn(std::string_view key) {
  auto found = Values().find(key);
  return found != Values().end() && found->second != "0" && found->second != "false";
}

void Settings::Clear() { Values().clear(); }

}  // namespace engine
