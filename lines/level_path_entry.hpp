#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One level's built-in line: the level key and its points as flat triplets
// x, y, speed, on the reference screen with the origin at the bottom left.
struct LevelPathEntry {
  std::string key;
  std::vector<std::int32_t> points;
};
