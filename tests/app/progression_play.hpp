#pragma once
// The whole game played through its menu as a player plays it across
// evenings, one run of the program for each race: from an empty store, the
// name given and the first level won against its built-in line, then every
// level in turn, each group opening on the wins before it, then a won level
// raced against the own best line, two players on a level and three on
// another. Each run's script comes from the same play in this process (on one
// store that carries over from run to run, as the program's file does); the
// program then plays the scripts one after another on its own store.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/preference_file.hpp"
#include "tests/app/menu_play.hpp"

namespace app_test {

struct ProgressionRun {
  std::string name;  // also the stem of the run's script and log files
  int level = 0;
  int players = 1;
  std::string script;
  double seconds = 0.0;  // game time the program runs the script for
  // The single player's race, as this process raced it.
  float playerTime = 0.0f;
  float opponentTime = 0.0f;
  std::string line;
};

// Seen by a caller while the progression is played in this process.
struct ProgressionWatch {
  std::function<void(std::size_t run)> beforeRun;
  std::function<void(std::size_t run, MenuPlay& play)> afterFrame;
};

// The finger's pace round every course: the fastest a stroke is drawn, and
// fast enough to beat or tie every built-in line.
inline constexpr double kProgressionPace = 200.0;
// The own best line that a later run races against is drawn this much slower, still ahead of that
// level's built-in line: the same stroke again would only tie it, and a race goes a little differently
// with another car on the track where a car clips a wall.
inline constexpr double kOwnBestPace = 180.0;
inline constexpr const char* kProgressionName = "Robin";

// Plays the progression in this process on the store as it is (it should be
// empty, in memory or open on a file) and returns its runs; throws
// std::runtime_error naming the run and the phase when one fails.
std::vector<ProgressionRun> PlayProgression(const ProgressionWatch& watch = {});

// The program's arguments for one run: its script (written to scriptFile) on
// the preference file, with the log in logFile, on the score service of this
// process's settings.
std::vector<std::string> ProgramArguments(const ProgressionRun& run, const std::string& scriptFile,
                                          const std::string& prefsFile, const std::string& logFile);
// The program plays the run, with any further arguments; its exit code, or -1
// when it did not exit normally.
int RunInProgram(const ProgressionRun& run, const std::string& scriptFile, const std::string& prefsFile,
                 const std::string& logFile, const std::vector<std::string>& further = {});

// The preference file's rows, each value as text that tells its type and its
// exact bits, leaving out the clock-stamped fields: the award time of a trophy
// and the creation time of a list entry.
using StoreRows = std::map<std::string, std::string>;
StoreRows ReadStoreRows(const std::string& prefsFile);
StoreRows ReadStoreRows(engine::detail::PreferenceFile& file);
bool IsClockStamped(const std::string& key);

// What is wrong with the saved data of the preference file: a store that
// does not open, rows it cannot read, a list whose count does not match its
// entries or whose entries are out of order, a won level without a list
// entry. Empty when nothing is.
std::vector<std::string> StoreFaults(const std::string& prefsFile);

}  // namespace app_test
