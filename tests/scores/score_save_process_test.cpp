/*
 * Kills the writer program at twelve varying moments and checks what its file holds afterwards.
 * All runs share one file, and the writer carries on after the round it finds there, so the stored
 * round may only stay or grow from run to run.
 */
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/engine/prefs/child_process.hpp"
#include "tests/scores/saved_round.hpp"
#include "tests/scores/scores_test_fixture.hpp"

namespace scores_test {
namespace {

using ScoreSaveProcessTest = ScoresTest;

constexpr const char* kWriter = SLIPMARK_SCORES_WRITER;

TEST_F(ScoreSaveProcessTest, AKilledGameLeavesTheOldOrTheNewListWithItsTrophy) {
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> delayMs(5, 150);
  int round = 0;
  for (int run = 0; run < 12; ++run) {
    const int delay = delayMs(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(delay) + " ms");
    {
      prefs_test::ChildProcess writer(kWriter, {PrefsFile()});
      std::string line;
      ASSERT_TRUE(writer.ReadLine(std::chrono::seconds(20), line));
      ASSERT_EQ(line, "ready");
      // The writer prints its line after opening the store and reading the last round, so the
      // delay falls within its saving loop and not its start-up.
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      const int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
    }
    ASSERT_TRUE(Store().Open(PrefsFile()));
    std::string fault;
    const int stored = StoredRound(fault);
    EXPECT_EQ(fault, "");
    // Equality is allowed because a kill may come before the first new commit.
    EXPECT_GE(stored, round) << "a saved round was lost";
    round = stored;
    Store().Reset();
  }
  EXPECT_GT(round, 0) << "no round was ever saved";
}

}  // namespace
}  // namespace scores_test
