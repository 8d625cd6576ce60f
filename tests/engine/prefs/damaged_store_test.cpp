// Damaged stores: each is reported in one line naming the file, the game goes on in memory, and nothing
// that was stored is lost or written over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/engine/prefs/sample_store.hpp"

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
  bool hasLog;
  std::string log;
  bool hasIndex;
  bool operator==(const StoreFiles&) const = default;
};

StoreFiles ReadStoreFiles(const std::string& path) {
  return {FileBytes(path), std::filesystem::exists(path + "-wal"), FileBytes(path + "-wal"),
          std::filesystem::exists(path + "-shm")};
}

// Warnings and errors: what a player sees of the store's troubles.
int Complaints(const LogCapture& log) {
  int count = 0;
  for (const LogCapture::Line& line : log.lines()) count += line.level != LogLevel::Info;
  return count;
}

void ReplaceBytes(const std::string& path, std::size_t offset, const std::string& bytes) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies the store's files as a run that is killed leaves them: the log still holds its last commit.
void CopyStoreFiles(const std::string& from, const std::string& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::copy_file(from + suffix, to + suffix, std::filesystem::copy_options::overwrite_existing);
  }
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;  // to the sample store's file
  const char* cause;
};

TEST_F(DamagedStoreTest, IsReportedOnceAndNeverWrittenInto) {
  const std::vector<Damage> damages = {
      {"a key changed inside", MisspellAStoredKey, "the file is damaged: row not in PRIMARY KEY order"},
      {"cut short",
       [](const std::string& path) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       "the file is damaged: database disk image is malformed"},
      {"random bytes over a page",
       [](const std::string& path) {
         std::mt19937 random(7);
         std::string noise(4096, '\0');
         for (char& byte : noise) byte = static_cast<char>(random());
         ReplaceBytes(path, 2 * 4096, noise);
       },
       "the file is damaged: Page 3"},
      {"a key changed, with the log of a killed run beside it",
       [](const std::string& path) {
         const std::string killed = path + ".killed";
         ASSERT_TRUE(Store().Open(path));
         PlayerPrefs::SetInt("zzz/last", 1);
         PlayerPrefs::Save();
         CopyStoreFiles(path, killed);
         Store().Reset();
         CopyStoreFiles(killed, path);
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
    for (int frame = 1; frame <= 3; ++frame) {
      PlayerPrefs::SetInt("score", frame);
      PlayerPrefs::SetInt("level/150/best", frame);
      PlayerPrefs::Save();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
    Store().Close();

    EXPECT_EQ(Complaints(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "preferences cannot be saved to " + path + ": "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, damage.cause), 1);
    EXPECT_TRUE(ReadStoreFiles(path) == before) << "the store's files were changed";
    Store().Reset();
  }
}

}  // namespace
}  // namespace prefs_test
