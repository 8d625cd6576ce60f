#include "tests/app/virtual_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace app_test {
namespace {

// Xvfb writes the display number it chose to this descriptor once it takes connections.
constexpr int kDisplayNumberFd = 3;
constexpr std::chrono::seconds kServerStartLimit{30};

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Makes `from` the descriptor `to` of the program a child is about to run. The parent opens every
// descriptor close-on-exec, and a descriptor that is already in its place keeps that flag through dup2.
bool PlaceFor(int from, int to) {
  if (from == to) return fcntl(to, F_SETFD, 0) == 0;
  return dup2(from, to) == to;
}

// Starts the program (found on the PATH) with this process's environment, its output and errors going
// to `output`, and `extra`, unless it is -1, as its descriptor kDisplayNumberFd. The kernel asks the child
// to end (SIGTERM) should this process end first, as a test that crashes does, so that no server or game
// outlives its test. -1 when there is no child.
pid_t StartChild(std::vector<std::string> words, int output, int extra) {
  std::vector<char*> argv = Pointers(words);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Only calls that are safe between fork and exec from here on.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
  if (!PlaceFor(output, STDOUT_FILENO) || !PlaceFor(output, STDERR_FILENO)) _exit(127);
  if (extra >= 0 && !PlaceFor(extra, kDisplayNumberFd)) _exit(127);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Stops a child that may already have ended: SIGTERM, then SIGKILL once `grace` has passed.
// Returns its exit code, or -1 when it did not exit by itself.
int EndChild(pid_t pid, std::chrono::milliseconds grace) {
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The display number the server writes, or empty once it has closed the pipe or the limit has passed.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return {};
    char c = 0;
    const ssize_t count = read(fd, &c, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return {};
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(std::string* why) {
  int ends[2];
  const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing < 0 || pipe2(ends, O_CLOEXEC) != 0) {
    if (nothing >= 0) close(nothing);
    *why = "no pipe for Xvfb's display number";
    return nullptr;
  }
  const pid_t pid = StartChild({"Xvfb", "-displayfd", std::to_string(kDisplayNumberFd), "-screen", "0",
                                "1280x1024x24", "-nolisten", "tcp"},
                               nothing, ends[1]);
  close(nothing);
  close(ends[1]);
  // A server that cannot run closes the pipe without a number.
  const std::string number = pid > 0 ? ReadDisplayNumber(ends[0]) : std::string();
  close(ends[0]);
  if (number.empty()) {
    if (pid > 0) EndChild(pid, std::chrono::seconds(5));
    *why = "Xvfb did not start a display (scripts/install-deps installs xvfb)";
    return nullptr;
  }
  return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

VirtualDisplay::~VirtualDisplay() { EndChild(pid_, std::chrono::seconds(5)); }

BackgroundProgram::BackgroundProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& outputFile) {
  const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (output < 0) throw std::runtime_error("cannot write " + outputFile);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_ = StartChild(words, output, -1);
  close(output);
  if (pid_ < 0) throw std::runtime_error("cannot start " + program);
}

BackgroundProgram::~BackgroundProgram() {
  if (!ended_) EndChild(pid_, std::chrono::seconds(5));
}

bool BackgroundProgram::Running() {
  if (ended_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  ended_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int BackgroundProgram::Stop(std::chrono::milliseconds grace) {
  if (!Running()) return exitCode_;
  exitCode_ = EndChild(pid_, grace);
  ended_ = true;
  return exitCode_;
}

}  // namespace app_test
