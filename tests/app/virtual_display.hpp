#pragma once
// Real windows for a test: an X server of the test's own (Xvfb), and a program that runs beside the
// test while the test plays it.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

// Xvfb on a display number that the server picks itself, so tests that run at once never share one.
// The server ends with the object, or when the test's process ends first.
class VirtualDisplay {
 public:
  // Null, with the reason in *why, when no server starts here.
  static std::unique_ptr<VirtualDisplay> Start(std::string* why);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", the value for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}

  pid_t pid_;
  std::string name_;
};

// A program started with this process's environment, its standard output and error going to a file.
// Unless it has ended, it is stopped with the object, or by the kernel when the test's process ends first.
class BackgroundProgram {
 public:
  // Throws std::runtime_error when the program cannot be started.
  BackgroundProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& outputFile);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  bool Running();
  // Asks the program to end (SIGTERM) and waits up to `grace` for it, then kills it. Its exit code, or -1
  // when it did not exit of its own accord.
  int Stop(std::chrono::milliseconds grace);

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
};

}  // namespace app_test
