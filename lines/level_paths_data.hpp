#pragma once
// The built-in lines as the course tool writes them (level_paths_data.cpp is
// generated from assets/courses/ and committed).

#include <cstdint>
#include <span>

#include "lines/level_path_entry.hpp"

// Twenty entries, one per level in the order of the level table.
std::span<const LevelPathEntry> BuiltinLevelPaths();
// 207 points.
std::span<const std::int32_t> BuiltinDemoPath();
