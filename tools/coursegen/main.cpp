// slipmark_coursegen: makes the game's twenty levels from their courses' descriptions
// (assets/courses/<Key>.json, one per key of assets/courses/levels.json, which gives their order): each
// level's scene, track picture, surface map and material, the scene registry, the level table
// (game/level_table_data.cpp), and the built-in lines of every level and the tutorial's demo line
// (lines/level_paths_data.cpp).
//
//   slipmark_coursegen ROOT           write everything under the source tree ROOT
//   slipmark_coursegen --check ROOT   make everything in memory and compare it with ROOT
//   slipmark_coursegen --report ROOT  print each line's figures and what it misses, write nothing
//
// A line that misses one of its figures stops the tool with the line's key and the figure. The same build
// always writes the same bytes; --check exits 1 naming each file that is missing or differs.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/coursegen/course_set.hpp"

namespace {

constexpr const char* kUsage = "usage: slipmark_coursegen [--check | --report] ROOT";

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::printf("%s\n", kUsage);
    return 0;
  }
  if (arguments.size() == 2 && arguments[0] == "--report") {
    return coursegen::Report(arguments[1], std::cout) ? 0 : 1;
  }
  if (arguments.size() == 2 && arguments[0] == "--check")
    return coursegen::Check(arguments[1], std::cerr) ? 0 : 1;
  if (arguments.size() == 1 && !arguments[0].starts_with("-")) {
    coursegen::Write(arguments[0]);
    return 0;
  }
  std::cerr << "slipmark_coursegen: " << kUsage << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "slipmark_coursegen: " << error.what() << "\n";
  }
  return 1;
}
