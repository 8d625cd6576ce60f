/*
 * Sends log messages to stderr, an optional file and an optional capture, all held in one shared
 * state. WriteLog filters first: a trace message stops there unless tracing is on, the active
 * capture records what remains, and a repeated warning is only counted. WriteLine then formats the
 * line with the current frame number and writes it. EndRepeatedWarnings reports the counts and
 * resets them. Nothing here locks, so the shared state expects callers on one thread at a time.
 */
#include "engine/core/debug.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace detail {
namespace {

// A warning met again is counted, not written: the first line says it, and
// the count comes once at the end of the run. Kept in first-seen order so
// the closing lines read the same in every replay.
struct RepeatedWarnings {
  // std::less<> lets find take a string_view without building a string for each repeated warning.
  std::map<std::string, int, std::less<>> counts;
  std::vector<std::string> order;

  // True the first time the text is seen.
  bool Note(std::string_view message) {
    auto found = counts.find(message);
    if (found != counts.end()) {
      ++found->second;
      return false;
    }
    // Both containers must gain the text together: EndRepeatedWarnings looks up each entry of
    // order without checking that it is found.
    counts.emplace(std::string(message), 1);
    order.emplace_back(message);
    return true;
  }
};

struct LogState {
  std::unique_ptr<std::ofstream> file;
  RepeatedWarnings warnings;
  std::int64_t frame = 0;
  // Not owned; it points to the innermost living LogCapture, or is null.
  LogCapture* capture = nullptr;
  bool trace = false;
};

LogState& State() {
  // Created at first use, so logging also works while other static objects are being constructed.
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
  // Opened into a local first, so a path that fails leaves the present log file in use. An
  // existing file at the path is emptied.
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
  // At frame 12 a warning "no clip" reads "[12] warning: no clip".
  std::string line = "[" + std::to_string(State().frame) + "] ";
  line += LevelName(level);
  line += ": ";
  line += message;
  return line;
}

namespace {

void WriteLine(LogLevel level, std::string_view message, bool echo) {
  const std::string line = FormatLogLine(level, message);
  if (echo) std::cerr << line << '\n';
  // The file gets the line whatever echo says. The flush after each line keeps what was logged if
  // the program crashes.
  if (State().file) *State().file << line << '\n' << std::flush;
}

bool EchoesToStderr() { return State().capture == nullptr || State().capture->echoes(); }

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (level == LogLevel::Trace && !state.trace) return;
  // A capture sees every call, so a test can still count how often code warned.
  if (state.capture != nullptr) state.capture->lines_.push_back({level, std::string(message)});
  // Compares the whole text, so a message containing a changing number counts as new each time.
  if (level == LogLevel::Warning && !state.warnings.Note(message)) return;
  // Trace lines go to the file but not to stderr.
  WriteLine(level, message, level != LogLevel::Trace && EchoesToStderr());
}

void EndRepeatedWarnings() {
  RepeatedWarnings& warnings = State().warnings;
  for (const std::string& message : warnings.order) {
    const int count = warnings.counts.find(message)->second;
    // The count includes the line already written: a warning met 3 times closes with "(repeated 3
    // times)", and one met once adds nothing.
    if (count < 2) continue;
    // Calls WriteLine directly, because WriteLog would record the summary as a new warning while
    // this loop walks the list.
    WriteLine(LogLevel::Warning, message + " (repeated " + std::to_string(count) + " times)",
              EchoesToStderr());
  }
  warnings = {};
}

// Captures nest: outer_ saves the previous one before this one takes its place, and the destructor
// restores it. They must therefore end in reverse order of creation, and an outer capture receives
// nothing while an inner one lives.
LogCapture::LogCapture(bool echo) : echo_(echo), outer_(State().capture) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = outer_; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int count = 0;
  for (const Line& line : lines_) {
    // Matches part of a message and counts each line once. An empty text matches every line of
    // that level.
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
