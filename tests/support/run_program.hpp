#pragma once
// Runs a program to its end and collects what it wrote.

#include <chrono>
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

// Runs the program with its output thrown away and kills it with SIGKILL once
// delay of real time has passed, unless it has ended by then; true when the
// kill ended it.
bool RunProgramKilledAfter(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::microseconds delay);

}  // namespace testing_support
