/*
 * Uses a plain SQLite connection to look at the preference file from outside: one test reads the
 * rows the store wrote, the other plants rows the store must refuse. The store is closed before
 * each look, so its changes are committed by then.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/engine/prefs/raw_database.hpp"

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::detail::LogCapture;

using PreferenceFileFormatTest = PrefsTest;

TEST_F(PreferenceFileFormatTest, ValuesAreStoredInTheDocumentedLayout) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("i", -5);
  PlayerPrefs::SetFloat("f", std::bit_cast<float>(0xFFC12345u));
  PlayerPrefs::SetString("s", "text");
  Store().Close();

  RawDatabase file(PrefsFile());
  EXPECT_EQ(file.QueryInteger("PRAGMA application_id"), 0x534C504D);
  EXPECT_EQ(file.QueryInteger("PRAGMA user_version"), 1);
  EXPECT_EQ(file.QueryText("PRAGMA journal_mode"), "wal");
  // Joins kind, storage class and value into one text to compare. The key goes into the SQL
  // unescaped, so it must not contain a quote.
  const auto row = [&](const char* key) {
    return file.QueryText(
        std::string("SELECT kind || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = '") + key +
        "'");
  };
  EXPECT_EQ(row("i"), "int integer -5");
  // Floats are stored as their bits in an unsigned integer; this pattern has the top bit set, so a
  // signed conversion would show as a negative number.
  EXPECT_EQ(row("f"), "float integer " + std::to_string(0xFFC12345u));
  EXPECT_EQ(row("s"), "string text text");
}

TEST_F(PreferenceFileFormatTest, RowsThatDoNotFitAreSkippedUntilDeleteAllClearsThem) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("good", 1);
  Store().Close();
  // 4294967296 is 2 to the power of 32, so cutting it to 32 bits would pass it off as 0.
  RawDatabase(PrefsFile())
      .Execute(
          "INSERT INTO prefs VALUES ('unknown kind', 'double', 1), ('int too big', 'int', 4294967296),"
          " ('negative float bits', 'float', -1), ('text as int', 'int', '12'), ('real float', 'float', 1.5),"
          " ('blob string', 'string', x'00')");

  LogCapture log;
  ASSERT_TRUE(Store().Open(PrefsFile()));
  EXPECT_EQ(log.Count(LogLevel::Warning, "6 unreadable entries"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
  for (const char* key :
       {"unknown kind", "int too big", "negative float bits", "text as int", "real float", "blob string"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  }
  Store().Close();
  // One good row and six unreadable ones: loading and closing must not drop what could not be
  // read.
  EXPECT_EQ(RawDatabase(PrefsFile()).QueryInteger("SELECT count(*) FROM prefs"), 7) << "left as they are";

  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("only", 1);
  Store().Close();
  // DeleteAll has to empty the table itself; deleting just the loaded keys would leave the six
  // skipped rows.
  EXPECT_EQ(RawDatabase(PrefsFile()).QueryText("SELECT group_concat(key) FROM prefs"), "only");
}

}  // namespace
}  // namespace prefs_test
