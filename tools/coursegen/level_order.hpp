#pragma once
// The order of the levels (assets/courses/levels.json): the one place that says which courses are the
// game's levels and in what order, each group of GameState::levelsPerGroup after the one before.

#include <filesystem>
#include <string>
#include <vector>

namespace coursegen {

// The level keys in order. Throws std::runtime_error naming the file when it does not parse, a key is
// not letters only or comes twice, or it lists another number of levels than the game's
// GameState::kLevelCount.
std::vector<std::string> ReadLevelOrder(const std::filesystem::path& file);

}  // namespace coursegen
