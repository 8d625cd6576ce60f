#pragma once
// The C++ source that holds the built-in lines (lines/level_paths_data.cpp).

#include <span>
#include <string>
#include <vector>

#include "tools/coursegen/line_spec.hpp"

namespace coursegen {

struct KeyedLine {
  std::string key;
  std::vector<LinePoint> points;
};

// levels in the order of the level table, then the demo line.
std::string LineDataSource(std::span<const KeyedLine> levels, std::span<const LinePoint> demo);

}  // namespace coursegen
