/*
 * Reads a whole file into a string in binary mode, so line endings and zero bytes arrive as
 * stored.
 */
#include "tests/support/file_bytes.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

std::string FileBytes(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return {};
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
