// Stores that are damaged or cannot be written: each is reported in one line naming the file, the game
// goes on in memory, and nothing that was stored is lost or written over.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/engine/prefs/sample_store.hpp"
#include "tests/engine/prefs/small_disk.hpp"
#include "tests/support/file_bytes.hpp"

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::detail::LogCapture;

using DamagedStoreTest = PrefsTest;

// The store's file and write-ahead log by their bytes, and whether the log's index exists: every reader
// writes its place into the index, which holds nothing of the data.
struct StoreFiles {
  std::string file;
  // Kept apart from the bytes because an empty log and no log at all are different states.
  bool hasLog;
  std::string log;
  bool hasIndex;
  bool operator==(const StoreFiles&) const = default;
};

StoreFiles ReadStoreFiles(const std::string& path) {
  // SQLite keeps the write-ahead log and its index beside the database, under the file's name with
  // these suffixes.
  return {testing_support::FileBytes(path), std::filesystem::exists(path + "-wal"),
          testing_support::FileBytes(path + "-wal"), std::filesystem::exists(path + "-shm")};
}

// Warnings and errors: what a player sees of the store's troubles.
int Complaints(const LogCapture& log) {
  int count = 0;
  // The comparison adds 0 or 1, so lines of level Info, Error and Info count as 1.
  for (const LogCapture::Line& line : log.lines()) count += line.level != LogLevel::Info;
  return count;
}

void ReplaceBytes(const std::string& path, std::size_t offset, const std::string& bytes) {
  // Opened for reading as well as writing, because opening for output alone would empty the file
  // first.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies the store's files as a run that is killed leaves them: the log still holds its last commit.
void CopyStoreFiles(const std::string& from, const std::string& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // Overwriting is needed for the way back, where the store's file already exists. A missing
    // source file makes copy_file throw, so all three files must be present.
    std::filesystem::copy_file(from + suffix, to + suffix, std::filesystem::copy_options::overwrite_existing);
  }
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;  // to the sample store's file
  // Text that the one error line must contain.
  const char* cause;
};

TEST_F(DamagedStoreTest, IsReportedOnceAndNeverWrittenInto) {
  const std::vector<Damage> damages = {
      {"a key changed inside", MisspellAStoredKey, "the file is damaged: row not in PRIMARY KEY order"},
      {"cut short",
       [](const std::string& path) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       "the file is damaged"},
      {"random bytes over a page",
       [](const std::string& path) {
         // A fixed seed, so each run damages the file with the same bytes.
         std::mt19937 random(7);
         std::string noise(4096, '\0');
         for (char& byte : noise) byte = static_cast<char>(random());
         // Overwrites bytes 8192 to 12287. The SQLite header at the start of the file stays whole,
         // so the damage lies deeper than a file that is plainly no database.
         ReplaceBytes(path, 2 * 4096, noise);
       },
       "the file is damaged"},
      {"a key changed, with the log of a killed run beside it",
       [](const std::string& path) {
         const std::string killed = path + ".killed";
         ASSERT_TRUE(Store().Open(path));
         PlayerPrefs::SetInt("zzz/last", 1);
         PlayerPrefs::Save();
         // Copied while the store is still open: SQLite normally merges the log into the file and
         // removes it when the last connection closes. The copies are put back after Reset.
         CopyStoreFiles(path, killed);
         Store().Reset();
         CopyStoreFiles(killed, path);
         // With an empty log this row would only repeat the first one.
         ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
         MisspellAStoredKey(path);
       },
       "the file is damaged"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    testing_support::TempDir folder;
    const std::string path = folder.File("prefs.sqlite");
    WriteSampleStore(path);
    damage.apply(path);
    const StoreFiles before = ReadStoreFiles(path);
    LogCapture log;

    EXPECT_FALSE(Store().Open(path));
    // Three rounds of changes and saves, so that a complaint repeated with each save would push
    // the count above one.
    for (int frame = 1; frame <= 3; ++frame) {
      PlayerPrefs::SetInt("score", frame);
      PlayerPrefs::SetInt("level/150/best", frame);
      PlayerPrefs::Save();
    }
    // The last value set is still returned although the store did not open, so the game keeps
    // working from memory.
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
    Store().Close();

    // One complaint in all, and one match for each of the two texts below, means that a single
    // line names both the file and the cause.
    EXPECT_EQ(Complaints(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "preferences cannot be saved to " + path + ": "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, damage.cause), 1);
    // Compared after Close, so a write made while closing would show too. Comparing inside
    // EXPECT_TRUE keeps a failure from printing the files' bytes.
    EXPECT_TRUE(ReadStoreFiles(path) == before) << "the store's files were changed";
    Store().Reset();
  }
}

// Something around the store that stops it being written, and how the test takes it away again.
struct Obstacle {
  const char* name;
  // Rows with false here get a null disk, so their raise and lift must not use it.
  bool needsSmallDisk;
  bool beforeOpen;  // else put up after the first save
  std::function<void(SmallDisk* disk, const std::string& path)> raise;
  std::function<void(SmallDisk* disk, const std::string& path)> lift;
  const char* cause;
};

TEST_F(DamagedStoreTest, AStoreThatCannotBeWrittenSaysSoOnceAndKeepsEverything) {
  // Permission bits do not stop root from writing, so as root the read-only row uses a small disk
  // that is made read-only instead.
  const bool root = geteuid() == 0;
  const std::vector<Obstacle> obstacles = {
      {"a read-only file", root, true,
       [](SmallDisk* disk, const std::string& path) {
         if (disk != nullptr) {
           disk->SetReadOnly(true);
         } else {
           std::filesystem::permissions(path, std::filesystem::perms::owner_read);
         }
       },
       [](SmallDisk* disk, const std::string& path) {
         if (disk != nullptr) {
           disk->SetReadOnly(false);
         } else {
           std::filesystem::permissions(
               path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         }
       },
       "the file is read-only"},
      {"a full disk at the start", true, true, [](SmallDisk* disk, const std::string&) { disk->Fill(); },
       [](SmallDisk* disk, const std::string&) { disk->Free(); }, "cannot write the file"},
      {"a disk that fills up", true, false, [](SmallDisk* disk, const std::string&) { disk->Fill(); },
       [](SmallDisk* disk, const std::string&) { disk->Free(); }, "cannot write the file"},
      {"its folder deleted", false, false,
       [](SmallDisk*, const std::string& path) {
         std::filesystem::remove_all(std::filesystem::path(path).parent_path());
       },
       [](SmallDisk*, const std::string&) {}, "the file has been deleted or moved"},
  };
  std::string skipped;
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    testing_support::TempDir folder;
    const std::string diskFolder = folder.File("disk");
    std::filesystem::create_directory(diskFolder);
    // Declared after folder and so destroyed before it: the disk is gone by the time its directory
    // is removed.
    std::unique_ptr<SmallDisk> disk;
    if (obstacle.needsSmallDisk) {
      disk = std::make_unique<SmallDisk>(diskFolder, 1 << 20);
      // Where the disk cannot be mounted, the row is left out with its reason and listed at the
      // end, instead of failing the test.
      if (!disk->mounted()) {
        skipped += std::string(" ") + obstacle.name + " (" + disk->why() + ")";
        continue;
      }
    }
    const std::string path = diskFolder + "/prefs.sqlite";
    WriteSampleStore(path);
    if (obstacle.beforeOpen) obstacle.raise(disk.get(), path);
    // Read after the obstacle is up but before the store is opened, so a write by Open itself
    // would be noticed.
    const std::string before = testing_support::FileBytes(path);
    LogCapture log;

    // Opening fails only where the obstacle is already there; in the other rows it succeeds and
    // the save of "first" goes through.
    EXPECT_EQ(Store().Open(path), !obstacle.beforeOpen);
    PlayerPrefs::SetInt("first", 1);
    PlayerPrefs::Save();
    if (!obstacle.beforeOpen) obstacle.raise(disk.get(), path);
    PlayerPrefs::SetInt("second", 2);
    PlayerPrefs::Save();
    PlayerPrefs::SetString("third", std::string(20000, '3'));
    PlayerPrefs::Save();
    // Two or three saves fail, depending on the row, yet only the first trouble may be reported.
    EXPECT_EQ(Complaints(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "preferences cannot be saved to " + path + ": "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, obstacle.cause), 1);
    // The other rows saved "first" before the obstacle went up, so their file may rightly differ.
    if (obstacle.beforeOpen) {
      EXPECT_TRUE(testing_support::FileBytes(path) == before) << "the file was written";
    }

    // For the deleted folder this does nothing. The next save must still succeed, so the store has
    // to bring back the folder and the file by itself.
    obstacle.lift(disk.get(), path);
    PlayerPrefs::SetInt("after", 4);
    PlayerPrefs::Save();
    EXPECT_EQ(log.Count(LogLevel::Info, "preferences are saved to " + path + " again"), 1);
    // The message that saving works again has level Info, so the number of complaints stays at
    // one.
    EXPECT_EQ(Complaints(log), 1);
    Reopen(path);
    // One successful save has to bring back everything: the sample's contents, the values set
    // while saving failed, and the newest one.
    ExpectSampleStored();
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("second"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("third").size(), 20000u);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 4);
    // The store lets go of its file before the disk and the folder are destroyed at the end of the
    // round.
    Store().Reset();
  }
  if (!skipped.empty()) std::cout << "rows not run:" << skipped << "\n";
}

}  // namespace
}  // namespace prefs_test
