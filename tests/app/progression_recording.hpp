#pragma once
// The progression played once in a process and kept in a folder, for the tests that play its scripts in
// the program: its runs and scripts, the store each run after the first starts from, and what every run
// went through frame by frame. Playing it takes over a minute in the sanitized build, so CTest records
// it once (the progression_record program, a fixture of those tests) and hands them the folder in
// SLIPMARK_PROGRESSION_RECORDING; a test program run without that variable records its own.

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/progression_play.hpp"

namespace app_test {

// What one run of the progression went through in this process, frame by frame.
struct RunHistory {
  // Each distinct store from the frame it was first committed in; the first is the run's start.
  std::vector<std::pair<long long, StoreRows>> stores;
  // Each phase ("menu", "name entry", "drawing", "racing", "results", "level") from the frame it began in.
  std::vector<std::pair<long long, std::string>> phases;
  long long frames = 0;

  // The index in stores of the store committed by the end of the frame.
  std::size_t StoreAt(long long frame) const;
  std::string PhaseAt(long long frame) const;
};

struct ProgressionRecording {
  std::filesystem::path folder;
  // The score service the runs were played against, where nothing answers.
  std::string server;
  std::vector<ProgressionRun> runs;
  std::vector<RunHistory> histories;  // one for each run

  // The preference file run `run` starts from (a copy is to be made of it); none for the first run,
  // which starts from no file at all.
  std::string StartStore(std::size_t run) const;
};

// Plays the progression on an empty store and writes it into the folder, which is made or emptied;
// throws std::runtime_error when a run fails.
void RecordProgression(const std::filesystem::path& folder);

// The recording this test process is to use: the folder SLIPMARK_PROGRESSION_RECORDING names, or one
// recorded now (once per process). Throws std::runtime_error when the folder holds none.
const ProgressionRecording& SharedProgression();

}  // namespace app_test
