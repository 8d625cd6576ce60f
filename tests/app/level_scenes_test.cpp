// Every level of the level table starts as the menu would start it: the
// program, run headless in the level's scene for a few frames, ends cleanly
// without a warning or an error in its log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "game/level_data.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

std::vector<std::string> LevelKeys() {
  std::vector<std::string> keys;
  for (const LevelData& level : GameState::levels) keys.push_back(level.key);
  return keys;
}

// The log's warning and error lines, and anything else that calls itself one
// (a sanitizer's report, a library's complaint).
std::vector<std::string> Complaints(const std::string& output) {
  std::vector<std::string> complaints;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.find("warning:") != std::string::npos || lower.find("error:") != std::string::npos) {
      complaints.push_back(line);
    }
  }
  return complaints;
}

class LevelScene : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelScene, StartsHeadlessWithoutAComplaint) {
  const testing_support::TempDir folder;
  const auto run = testing_support::RunProgram(
      testing_support::BuildPath("app/slipmark").string(),
      {"--headless", "--scene", GetParam(), "--frames", "30", "--prefs", folder.File("prefs.sqlite")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Complaints(run.output), std::vector<std::string>{}) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene, ::testing::ValuesIn(LevelKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
