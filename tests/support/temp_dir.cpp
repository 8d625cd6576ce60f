/*
 * Makes a uniquely named folder for one test and deletes it afterwards, and finds built programs
 * through the environment.
 */
#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "slipmark-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path BuildPath(const std::string& relative) {
  const char* build = std::getenv("SLIPMARK_BUILD_DIR");
  if (build == nullptr) throw std::runtime_error("SLIPMARK_BUILD_DIR is not set");
  return std::filesystem::path(build) / relative;
}

}  // namespace testing_support
