#pragma once
// Runs a program to its end and collects what it wrote.

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;   // -1 when the program did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace testing_support
