#pragma once
// A file's whole contents, for comparing files byte for byte and reading what a run wrote.

#include <string>

namespace testing_support {

// Empty when the file is missing or not a regular file.
std::string FileBytes(const std::string& path);

}  // namespace testing_support
