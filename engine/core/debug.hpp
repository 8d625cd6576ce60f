#pragma once
// The engine's log: plain, warning and error lines on stderr and, when set,
// in a log file. Texts are always data, never a format string. Trace lines,
// written every frame by some components, are dropped unless tracing is
// switched on, and even then stay off stderr, so they never flood a terminal.
// A warning repeated word for word (its text names its source) is written
// once; EndRepeatedWarnings closes the run with one count line for each.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Info, Warning, Error };

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogTrace(std::string_view message);
};

namespace detail {

// Where log lines go besides stderr. Opening fails quietly into a warning on
// stderr: a missing log file never stops the game.
void SetLogFile(const std::string& path);
void CloseLogFile();

// Lines carry the frame number, so a log reads the same in every replay.
void SetLogFrame(std::int64_t frame);

// Off at start-up: trace lines reach neither the log file nor a capture.
void SetTraceEnabled(bool on);

// Writes "<warning> (repeated N times)" for each warning met more than once,
// in the order first met, and forgets them all: the next one is new again.
void EndRepeatedWarnings();

// Formats one line as it is written: "[frame] level: message".
std::string FormatLogLine(LogLevel level, std::string_view message);

// Collects the lines logged while it lives (for tests); echo off keeps them
// off stderr. Captures nest; the innermost decides about echo.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string message;
  };
  const std::vector<Line>& lines() const { return lines_; }
  // How many lines of that level contain the text.
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }
  bool echoes() const { return echo_; }

 private:
  friend void WriteLog(LogLevel, std::string_view);
  std::vector<Line> lines_;
  bool echo_;
  LogCapture* outer_;
};

void WriteLog(LogLevel level, std::string_view message);

}  // namespace detail
}  // namespace engine
