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
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool unreserved =
        std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      decoded += c;
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      ADD_FAILURE() << "not escaped in the form body: '" << c << "' in " << text;
    }
  }
  return decoded;
}

}  // namespace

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

std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (body.empty()) return fields;
  for (const std::string& pair : engine::Split(body, '&')) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      ADD_FAILURE() << "a field without '=': " << pair;
      continue;
    }
    fields.emplace_back(PercentDecode(pair.substr(0, equals)), PercentDecode(pair.substr(equals + 1)));
  }
  return fields;
}

}  // namespace net_test
