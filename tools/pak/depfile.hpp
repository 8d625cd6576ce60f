#pragma once
// Ninja depfiles (the Makefile rule form): one target and what it was made from.

#include <string>
#include <vector>

namespace pak {

// "target: dep dep ...", with spaces, '#' and '$' escaped the way Ninja reads
// them. Throws std::runtime_error for a path that a depfile cannot express
// (a line break or a backslash).
std::string FormatDepfile(const std::string& target, const std::vector<std::string>& dependencies);

}  // namespace pak
