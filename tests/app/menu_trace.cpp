/*
 * Scans a run's log line by line, takes the frame number from the bracket that opens a line, and
 * either sorts it by the marker texts in that line or keeps just the last one.
 */
#include "tests/app/menu_trace.hpp"

#include <fstream>

#include "scenery/align_to_target.hpp"
#include "scenery/scale_pulse.hpp"

namespace app_test {
namespace {

// A log line begins "[frame] level: ".
bool FrameOf(const std::string& line, long long& frame) {
  if (line.size() < 3 || line[0] != '[') return false;
  const std::size_t end = line.find(']');
  if (end == std::string::npos) return false;
  try {
    // Text that is no number, or one too large, makes stoll throw; the caller's frame then stays
    // as it was.
    frame = std::stoll(line.substr(1, end - 1));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

MenuTrace MenuTrace::Read(const std::string& logFile) {
  MenuTrace trace;
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);) {
    long long frame = 0;
    if (!FrameOf(line, frame)) continue;
    if (line.find(AlignToTarget::kTraceText) != std::string::npos) trace.menuFrames.insert(frame);
    if (line.find(ScalePulse::kTraceText) != std::string::npos) trace.titleFrames.insert(frame);
  }
  return trace;
}

long long MenuTrace::LastFrame(const std::string& logFile, bool wholeLinesOnly) {
  long long last = -1;
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);) {
    // getline meets the end of the file only if no newline closed the line, so this drops an
    // unfinished last line.
    if (wholeLinesOnly && log.eof()) break;
    long long frame = 0;
    if (FrameOf(line, frame)) last = frame;
  }
  return last;
}

}  // namespace app_test
