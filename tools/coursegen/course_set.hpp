#pragma once
// The twenty courses together: read in the order of assets/courses/levels.json, their lines made and
// checked one by one and together, and every generated file.

#include <filesystem>
#include <ostream>

namespace coursegen {

// Prints each line's figures and misses; true when every line meets all of them.
bool Report(const std::filesystem::path& root, std::ostream& out);
// Throws std::runtime_error when a line misses a figure or a file cannot be written.
void Write(const std::filesystem::path& root);
// Names each generated file that is missing or differs; true when none does.
bool Check(const std::filesystem::path& root, std::ostream& out);

}  // namespace coursegen
