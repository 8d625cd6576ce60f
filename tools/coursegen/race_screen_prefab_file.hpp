#pragma once
// The race screen prefab as the course tool reads it: where it lies, and a component of one of its objects.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace coursegen {

inline std::filesystem::path RaceScreenPrefabFile(const std::filesystem::path& root) {
  return root / "assets" / "prefabs" / "race_screen.json";
}

// The object's first component of that type; null when it has none.
inline const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const nlohmann::json& component : object.at("components")) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

}  // namespace coursegen
