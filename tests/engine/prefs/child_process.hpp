#pragma once
// A program started by a test, with its standard output on a pipe to the test.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace prefs_test {

class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills and reaps a child that is still running, so no test leaves one behind.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads the next line of the child's output (without its end); false at the end of the output or when
  // the time runs out first.
  bool ReadLine(std::chrono::milliseconds timeout, std::string& line);
  // Sends SIGKILL and returns the wait status.
  int Kill();
  // Waits for the child to end and returns the wait status.
  int Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
};

}  // namespace prefs_test
