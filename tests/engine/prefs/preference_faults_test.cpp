/*
 * Puts obstacles between the store and its file: unusable paths, foreign contents and a lock held
 * by another connection. The tests check that values stay readable in memory, that repeated
 * failures log one error instead of one per commit, and that the first commit after the obstacle
 * is gone writes everything held back and logs the recovery. Each LogCapture is created after the
 * preparation, so that the exact line counts cover only the part under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/engine/prefs/raw_database.hpp"
#include "tests/support/file_bytes.hpp"

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::detail::LogCapture;

using PreferenceFaultsTest = PrefsTest;

// The stream is a temporary, so it is flushed and closed before the function returns and the store
// finds the whole text.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct UnusableFile {
  const char* name;
  // Prepares the folder and returns the path to open.
  std::function<std::string(const testing_support::TempDir&)> prepare;
  // Part of the error message that tells this case from the others.
  const char* cause;
};

TEST_F(PreferenceFaultsTest, AnUnusableFileIsReportedOnceAndLeftAsItIs) {
  const std::vector<UnusableFile> cases = {
      {"folder blocked by a file",
       [](const testing_support::TempDir& folder) {
         // A plain file stands where a parent folder would have to be, so the folders below it
         // cannot be made.
         WriteText(folder.File("blocker"), "a file, not a folder");
         return folder.File("blocker/slipmark/prefs.sqlite");
       },
       "cannot make the folder"},
      {"path is a folder",
       [](const testing_support::TempDir& folder) {
         std::filesystem::create_directory(folder.File("prefs.sqlite"));
         return folder.File("prefs.sqlite");
       },
       "unable to open"},
      {"not a database",
       [](const testing_support::TempDir& folder) {
         WriteText(folder.File("prefs.sqlite"), std::string(5000, 'z'));
         return folder.File("prefs.sqlite");
       },
       "not a database"},
      {"another program's database",
       [](const testing_support::TempDir& folder) {
         // The RawDatabase is a temporary too, gone at the end of the statement, before the store
         // opens the file.
         RawDatabase(folder.File("prefs.sqlite")).Execute("CREATE TABLE notes (text TEXT)");
         return folder.File("prefs.sqlite");
       },
       "not a preference file"},
      {"a newer format",
       [](const testing_support::TempDir& folder) {
         RawDatabase(folder.File("prefs.sqlite"))
             .Execute("PRAGMA application_id = 1397510221; PRAGMA user_version = 2; CREATE TABLE future (x)");
         return folder.File("prefs.sqlite");
       },
       "format version 2"},
  };
  for (const UnusableFile& unusable : cases) {
    SCOPED_TRACE(unusable.name);
    // Each case gets a new folder, since they reuse the same file names.
    testing_support::TempDir folder;
    const std::string path = unusable.prepare(folder);
    const std::string before = testing_support::FileBytes(path);
    LogCapture log;

    EXPECT_FALSE(Store().Open(path));
    PlayerPrefs::SetInt("score", 10);
    PlayerPrefs::Save();
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::Save();

    EXPECT_EQ(log.Count(LogLevel::Error, "preferences cannot be saved to " + path), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, unusable.cause), 1);
    // With one line in all, the two counts above must have matched the same line: it names both
    // the path and the cause, and the second Save added nothing.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 10);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(testing_support::FileBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    // The store is shared by the whole process and TearDown runs only after the last case, so
    // score and name would otherwise carry over into the next one.
    Store().Reset();
  }
}

TEST_F(PreferenceFaultsTest, ALaterCommitRetriesAndSavesEverythingWrittenMeanwhile) {
  const std::string blocker = folder_.File("blocker");
  const std::string path = blocker + "/prefs.sqlite";
  WriteText(blocker, "in the way");
  LogCapture log;
  EXPECT_FALSE(Store().Open(path));
  PlayerPrefs::SetInt("first", 1);
  PlayerPrefs::Save();
  // With the blocker gone the folder can be made, so the next Save can open the file and write
  // "first" along with "second".
  std::filesystem::remove(blocker);
  PlayerPrefs::SetInt("second", 2);
  PlayerPrefs::Save();

  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be saved"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "saved to " + path + " again"), 1);
  Reopen(path);
  EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("second"), 2);
}

TEST_F(PreferenceFaultsTest, ACommitBlockedByAnotherWriterIsKeptAndWrittenLater) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("before", 1);
  PlayerPrefs::Save();
  LogCapture log;
  {
    RawDatabase other(PrefsFile());
    // IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the commits
    // below find the database locked.
    other.Execute("BEGIN IMMEDIATE");
    for (int frame = 0; frame < 3; ++frame) {
      PlayerPrefs::SetInt("blocked", frame);
      PlayerPrefs::Save();
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "database is locked"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    // This releases the lock; the Save below would fail as well without it.
    other.Execute("ROLLBACK");
  }
  PlayerPrefs::SetInt("after", 3);
  PlayerPrefs::Save();
  EXPECT_EQ(log.Count(LogLevel::Info, "again"), 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
  // Three blocked commits set this key to 0, 1 and 2, and the last value is the one kept for
  // writing.
  EXPECT_EQ(PlayerPrefs::GetInt("blocked"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

}  // namespace
}  // namespace prefs_test
