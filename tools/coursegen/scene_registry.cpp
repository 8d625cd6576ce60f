/*
 * Tells hand-written scenes from level scenes by name alone and writes the levels last, so
 * rewriting the registry with the same levels adds no duplicates.
 */
#include "tools/coursegen/scene_registry.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tools/coursegen/json_file.hpp"

namespace coursegen {

std::vector<std::string> HandMadeScenes(const std::filesystem::path& registry,
                                        std::span<const std::string> levels) {
  if (!std::filesystem::exists(registry)) return {};
  std::vector<std::string> scenes = ReadJsonFile(registry, [](const nlohmann::json& description) {
    return description.at("scenes").get<std::vector<std::string>>();
  });
  std::erase_if(scenes, [&](const std::string& scene) {
    return std::find(levels.begin(), levels.end(), scene) != levels.end();
  });
  return scenes;
}

std::string RegistrySource(std::span<const std::string> handMade, std::span<const std::string> levels) {
  std::string source = "{\"scenes\": [";
  // Shared by both lists, so a comma precedes every name but the first even when handMade is
  // empty: no names and then "a", "b" give {"scenes": ["a", "b"]}.
  const char* separator = "";
  for (std::span<const std::string> scenes : {handMade, levels}) {
    for (const std::string& scene : scenes) {
      source += separator + nlohmann::json(scene).dump();
      separator = ", ";
    }
  }
  return source + "]}\n";
}

}  // namespace coursegen
