// Written by tools/coursegen from assets/courses/; do not edit.

#include "lines/level_paths_data.hpp"

std::span<const LevelPathEntry> BuiltinLevelPaths() { return {}; }

std::span<const std::int32_t> BuiltinDemoPath() { return {}; }
