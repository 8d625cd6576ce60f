#pragma once
// The C++ source that holds the level table (game/level_table_data.cpp): each course's level entry, in
// level order.

#include <span>
#include <string>

#include "tools/coursegen/course.hpp"

namespace coursegen {

// Throws std::runtime_error when a title holds a control character.
std::string LevelTableSource(std::span<const Course* const> levels);

}  // namespace coursegen
