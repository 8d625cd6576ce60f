#include "engine/core/debug.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {
namespace detail {
namespace {

struct LogState {
  std::unique_ptr<std::ofstream> file;
  std::int64_t frame = 0;
  LogCapture* capture = nullptr;
  bool trace = false;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "trace";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void SetLogFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) {
    std::cerr << "warning: cannot open log file " << path << "\n";
    return;
  }
  State().file = std::move(file);
}

void CloseLogFile() { State().file.reset(); }

void SetLogFrame(std::int64_t frame) { State().frame = frame; }

void SetTraceEnabled(bool on) { State().trace = on; }

std::string FormatLogLine(LogLevel level, std::string_view message) {
  std::string line = "[" + std::to_string(State().frame) + "] ";
  line += LevelName(level);
  line += ": ";
  line += message;
  return line;
}

void WriteLog(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (level == LogLevel::Trace && !state.trace) return;
  bool echo = level != LogLevel::Trace;
  if (state.capture != nullptr) {
    state.capture->lines_.push_back({level, std::string(message)});
    echo = echo && state.capture->echo_;
  }
  const std::string line = FormatLogLine(level, message);
  if (echo) std::cerr << line << '\n';
  if (state.file) *state.file << line << '\n' << std::flush;
}

LogCapture::LogCapture(bool echo) : echo_(echo), outer_(State().capture) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = outer_; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int count = 0;
  for (const Line& line : lines_) {
    if (line.level == level && line.message.find(text) != std::string::npos) ++count;
  }
  return count;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace detail

void Debug::Log(std::string_view message) { detail::WriteLog(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { detail::WriteLog(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { detail::WriteLog(LogLevel::Error, message); }
void Debug::LogTrace(std::string_view message) { detail::WriteLog(LogLevel::Trace, message); }

}  // namespace engine
