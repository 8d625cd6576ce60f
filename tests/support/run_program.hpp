#pragma once
// Runs a program to its end and collects what it wrote.

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;   // -1 when the program did not exit normally
  std::string output;  // standard output and standard error, interleaved
  long peakResidentKilobytes = 0;  // the most memory the program held at once
};

// The program inherits this process's environment, with `environment`'s
// "NAME=value" entries set on top.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

}  // namespace testing_support
