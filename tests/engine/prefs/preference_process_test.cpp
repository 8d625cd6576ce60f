/*
 * Starts the writer program as a process of its own and then reads its file through the store of
 * this process. One test kills the writer at varying moments and checks that the file holds a
 * complete frame, never older than the one found before. The other runs a fixed script twice and
 * compares the resulting files byte by byte.
 */
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/player_prefs.hpp"
#include "tests/engine/prefs/child_process.hpp"
#include "tests/engine/prefs/frame_record.hpp"
#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/support/file_bytes.hpp"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;

using PreferenceProcessTest = PrefsTest;

constexpr const char* kWriter = SLIPMARK_PREFS_WRITER;
constexpr std::chrono::seconds kStartTimeout{20};

// Checks that the store holds one whole record, or none, and returns its frame (0 for none).
int ExpectWholeRecord() {
  // The stored frame number decides what the other keys must hold. For 0, the record of frame 0
  // merely supplies the key names, and none of them may be found.
  const int frame = StoredRecordFrame();
  const FrameRecord record = MakeFrameRecord(frame);
  int found = 0;
  std::string wrong;
  for (const auto& [key, value] : record) {
    const engine::detail::PreferenceValue* stored = engine::detail::PreferenceStore::Instance().Find(key);
    // Missing keys are not reported here; the count after the loop catches them.
    if (stored == nullptr) continue;
    ++found;
    if (!engine::detail::IdenticalValues(*stored, value)) wrong += " " + key;
  }
  EXPECT_EQ(found, frame == 0 ? 0 : static_cast<int>(record.size())) << "keys stored of frame " << frame;
  EXPECT_EQ(wrong, "") << "keys not from frame " << frame;
  return frame;
}

TEST_F(PreferenceProcessTest, AKilledWriterLeavesWholeFramesOnly) {
  // The fixed seed repeats the same series of delays, so a failing run can be tried again.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMs(5, 200);
  int frame = 0;
  for (int run = 0; run < 20; ++run) {
    const int delay = delayMs(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(delay) + " ms");
    {
      ChildProcess writer(kWriter, {"loop", PrefsFile()});
      std::string line;
      // The delay starts only once the writer has opened its store, so that the kill falls among
      // its commits and not into its start.
      ASSERT_TRUE(writer.ReadLine(kStartTimeout, line));
      ASSERT_EQ(line, "ready");
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      const int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
    }
    ASSERT_TRUE(Store().Open(PrefsFile()));
    const int stored = ExpectWholeRecord();
    // All runs share one file and the writer continues from the stored frame: after frame 37, the
    // next run must leave 37 or more. Equal is allowed, as the kill may come before the first new
    // commit.
    EXPECT_GE(stored, frame) << "a committed frame was lost";
    frame = stored;
    Store().Reset();
  }
  EXPECT_GT(frame, 0) << "no frame was ever committed";
}

TEST_F(PreferenceProcessTest, TwoRunsWithTheSameCallsLeaveIdenticalFiles) {
  const std::string first = folder_.File("first.sqlite");
  const std::string second = folder_.File("second.sqlite");
  for (const std::string& path : {first, second}) {
    ChildProcess writer(kWriter, {"script", path});
    const int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // SQLite removes both side files when the last connection closes in order, so the main file
    // alone holds everything and is enough to compare.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
  }
  const std::string bytes = testing_support::FileBytes(first);
  ASSERT_FALSE(bytes.empty());
  // EXPECT_EQ would print both binary files on a failure.
  EXPECT_TRUE(bytes == testing_support::FileBytes(second)) << "the files differ";

  ASSERT_TRUE(Store().Open(first));
  EXPECT_EQ(PlayerPrefs::GetInt("unlocked"), 7);
  // The script sets "short" after its last Save, so finding it shows that Close commits too.
  EXPECT_EQ(PlayerPrefs::GetString("scores"), "short");
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

}  // namespace
}  // namespace prefs_test
