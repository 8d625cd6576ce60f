// The same scene and input script give the same run, byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "app/game_runner.hpp"
#include "tests/app/recorder.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace app_test {
namespace {

// The run's name goes only into the output files, so two runs in one folder differ in nothing else
// and don't write over each other.
AppOptions ReplayOptions(const testing_support::TempDir& folder, const std::string& run) {
  AppOptions options;
  options.headless = true;
  options.dataPath = "tests/data/replay";
  options.inputScript = "tests/data/replay/input.txt";
  options.seed = 7;
  options.frames = 600;  // the script quits long before
  options.prefsFile = folder.File(run + ".sqlite");
  options.logFile = folder.File(run + ".log");
  return options;
}

TEST(Replay, TheSameScriptGivesByteIdenticalLogsAndPreferenceStores) {
  testing_support::TempDir folder;
  ASSERT_EQ(RunHeadless(ReplayOptions(folder, "first"), RegisterRecorder), 0);
  ASSERT_EQ(RunHeadless(ReplayOptions(folder, "second"), RegisterRecorder), 0);

  const std::string log = testing_support::FileBytes(folder.File("first.log"));
  // The runs write to differently named files, so this also holds the log to naming none of its
  // own outputs.
  EXPECT_EQ(log, testing_support::FileBytes(folder.File("second.log")));
  EXPECT_EQ(testing_support::FileBytes(folder.File("first.sqlite")),
            testing_support::FileBytes(folder.File("second.sqlite")));

  // The run really was steered by the script and the clock.
  EXPECT_NE(log.find("] info: down at 100,80 t=0.1"), std::string::npos) << log;
  // Equality alone would also hold for two runs that both ignored the script, so these lines look
  // for the traces of its press, release and typing.
  EXPECT_NE(log.find("] info: up t=0.15"), std::string::npos) << log;
  EXPECT_NE(log.find("] info: typed Kim"), std::string::npos) << log;
  EXPECT_NE(log.find("] warning: beat 5 frame"), std::string::npos) << log;
  EXPECT_EQ(log.find("beat 7"), std::string::npos) << "the run went past its quit event";
}

// The counterpart of the test above: were the seed ignored, identical runs would prove little
// about the random numbers. Only the seed differs here, so a difference in the logs has to come
// from it.
TEST(Replay, ADifferentSeedGivesADifferentRun) {
  testing_support::TempDir folder;
  AppOptions other = ReplayOptions(folder, "other");
  other.seed = 8;
  ASSERT_EQ(RunHeadless(ReplayOptions(folder, "first"), RegisterRecorder), 0);
  ASSERT_EQ(RunHeadless(other, RegisterRecorder), 0);
  EXPECT_NE(testing_support::FileBytes(folder.File("first.log")),
            testing_support::FileBytes(folder.File("other.log")));
}

}  // namespace
}  // namespace app_test
