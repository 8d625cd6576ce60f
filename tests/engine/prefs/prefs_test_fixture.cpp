/*
 * Reads a file in binary mode, after a type check that gives folders and missing paths an empty
 * result.
 */
#include "tests/engine/prefs/prefs_test_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace prefs_test {

std::string FileBytes(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return {};
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace prefs_test
