#include "tools/coursegen/level_order.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/game_state.hpp"
#include "tools/coursegen/json_file.hpp"

namespace coursegen {
namespace {

// A key names the level's scene file and, after a "k", the C++ array of its built-in line.
bool IsLettersOnly(const std::string& key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::vector<std::string> CheckedKeys(const nlohmann::json& description) {
  const std::vector<std::string> keys = description.at("levels").get<std::vector<std::string>>();
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    if (!IsLettersOnly(key)) throw std::runtime_error("the level key \"" + key + "\" is not letters only");
    if (!seen.insert(key).second) throw std::runtime_error("the level " + key + " is listed twice");
  }
  // The unlock rule's groups and the menu's level list (assets/scenes/Menu.json) are laid out for this
  // many levels; another number is a change of the game, not of a course.
  if (keys.size() != static_cast<std::size_t>(GameState::kLevelCount)) {
    throw std::runtime_error("lists " + std::to_string(keys.size()) + " levels; the game has " +
                             std::to_string(GameState::kLevelCount) + " (GameState::kLevelCount)");
  }
  return keys;
}

}  // namespace

std::vector<std::string> ReadLevelOrder(const std::filesystem::path& file) {
  return ReadJsonFile(file, CheckedKeys);
}

}  // namespace coursegen
