#include "tests/engine/net/net_test_support.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/settings.hpp"
#include "engine/core/text_split.hpp"
#include "engine/net/web_transfer.hpp"

namespace net_test {
namespace {}  // namespace

NetTest::NetTest() {
  engine::Settings::Clear();
  // A proxy from the environment would take the loopback requests elsewhere.
  setenv("no_proxy", "*", 1);
  setenv("NO_PROXY", "*", 1);
  WriteScene("empty", R"({"objects": []})");
  WriteScene("other", R"({"objects": []})");
  Load("empty");
}

NetTest::~NetTest() { engine::Settings::Clear(); }

bool NetTest::RunUntilDone(const engine::WWW& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.isDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    RunFrames(1);
  }
  return true;
}

namespace {

int WorkerThreadsListed() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name == engine::detail::WebTransfer::kWorkerName) ++count;
  }
  return count;
}

}  // namespace

int LiveWorkers() {
  // A thread's join returns as it exits, a moment before the kernel drops it
  // from the process's task list, so a just-joined worker may still be listed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int count = WorkerThreadsListed();
  while (count > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    count = WorkerThreadsListed();
  }
  return count;
}

}  // namespace net_test
