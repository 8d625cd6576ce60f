#pragma once
// What a traced run's log file (--log FILE with the trace setting on) tells of the menu, frame by frame:
// the flags beside the panels write a line in every frame the menu runs, the title only while its panel,
// the main panel, is shown.

#include <set>
#include <string>

namespace app_test {

struct MenuTrace {
  std::set<long long> menuFrames;
  std::set<long long> titleFrames;

  // An unreadable file reads as a run that never reached the menu.
  static MenuTrace Read(const std::string& logFile);
  // The last frame the log has a line of, or -1. A line the program is still writing counts once its frame
  // number is whole, unless only whole lines count (those a newline ends, which a kill cannot cut short).
  static long long LastFrame(const std::string& logFile, bool wholeLinesOnly = false);
};

}  // namespace app_test
