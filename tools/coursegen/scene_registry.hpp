#pragma once
// The scene registry (assets/scenes/registry.json), which lists every scene the game can load: first the
// scenes written by hand, in the order the registry gives them (the first is the one a run opens), then
// the level scenes in level order, which the course tool writes.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace coursegen {

// The registry's entries that name no level; none when there is no registry yet. Throws
// std::runtime_error naming the file when it cannot be read.
std::vector<std::string> HandMadeScenes(const std::filesystem::path& registry,
                                        std::span<const std::string> levels);
std::string RegistrySource(std::span<const std::string> handMade, std::span<const std::string> levels);

}  // namespace coursegen
