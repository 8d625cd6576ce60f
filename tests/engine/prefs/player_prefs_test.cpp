/*
 * Runs the static PlayerPrefs calls against the single store of the process and a SQLite file in a
 * temporary folder. Several tests make their checks twice, first on the values in memory and then
 * after Reopen has closed the store and loaded the file, so a value that never reached the disk
 * fails the second pass. The others look at the edges: missing keys, changed types, exact float
 * bits, awkward texts, writes made while no file is open, and commits that have nothing to write.
 */
#include "engine/prefs/player_prefs.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/prefs/prefs_test_fixture.hpp"
#include "tests/support/file_bytes.hpp"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;

using PlayerPrefsTest = PrefsTest;

TEST_F(PlayerPrefsTest, ValuesReadBackAtOnceAndAfterReopen) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("level", -42);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::SetInt("overwritten", 1);
  PlayerPrefs::SetInt("overwritten", 2);
  // Reopen at the end of the first pass closes the store and loads the file, so the second pass
  // sees only what was saved.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten"), 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    Reopen();
  }
}

// No file is opened here, so the getters must also answer from an empty store in memory, with
// their built-in default or the one passed in.
TEST_F(PlayerPrefsTest, MissingKeysReadAsTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefaultAndSettingAnotherTypeReplaces) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("int", 7);
  PlayerPrefs::SetFloat("float", 1.5f);
  // This text would parse as a number, so GetInt giving -1 below shows that a text is not
  // converted.
  PlayerPrefs::SetString("string", "12");
  PlayerPrefs::SetInt("changes type", 3);
  // A key has one value of one type: the text takes the place of the int 3, and GetInt then gives
  // its default.
  PlayerPrefs::SetString("changes type", "three");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    // The defaults passed here differ from the stored values and from the built-in defaults, so
    // such a result can only come from the argument.
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("changes type", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("changes type"), "three");
    Reopen();
  }
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetInt("deleted", 2);
  // Both keys are in the file before the delete, so DeleteKey has to remove a stored value and not
  // merely cancel a pending write.
  Reopen();
  PlayerPrefs::DeleteKey("deleted");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
  Reopen();
  EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTest, WritesAfterDeleteAllInTheSameFrameAreTheWholeStore) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
  // This commit puts a, b and c into the file, so DeleteAll has stored values to clear.
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  // The order of calls within one commit counts: b is written after the clear and must survive it,
  // while d is set, deleted and set again, and its last call wins. If the clear were applied last,
  // b and d would be lost; if it were dropped, a and c would come back.
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetString("d", "new");
  PlayerPrefs::DeleteKey("d");
  PlayerPrefs::SetString("d", "newer");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("d"), "newer");
}

TEST_F(PlayerPrefsTest, FloatsReadBackBitForBit) {
  const std::vector<std::uint32_t> patterns = {
      0x00000000u,  // +0
      0x80000000u,  // -0
      0x00000001u,  // smallest denormal
      0x807FFFFFu,  // largest negative denormal
      0x00800000u,  // smallest normal
      0x7F7FFFFFu,  // FLT_MAX
      0xFF7FFFFFu,  // -FLT_MAX
      0x7F800000u,  // +infinity
      0xFF800000u,  // -infinity
      0x7FC00000u,  // quiet NaN
      0xFFC12345u,  // negative quiet NaN with a payload
      0x7F800001u,  // signalling NaN
      0x3EAAAAABu,  // 1/3
  };
  ASSERT_TRUE(Store().Open(PrefsFile()));
  for (std::uint32_t bits : patterns) {
    PlayerPrefs::SetFloat("f" + std::to_string(bits), std::bit_cast<float>(bits));
  }
  Reopen();
  for (std::uint32_t bits : patterns) {
    // The bits are compared because a NaN is unequal even to itself, while -0 equals +0, so a
    // float comparison would fail on the first and overlook a lost sign on the second. The default
    // 1.0f is 0x3F800000, which is not among the patterns, so a missing key cannot pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(bits), 1.0f)), bits)
        << std::hex << bits;
  }
}

TEST_F(PlayerPrefsTest, LongTextsAndKeysThatLookLikeSqlAreStoredAsGiven) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64Line;
  // There are 64 letters and 7 shares no factor with 64, so the steps 0, 7, 14, ..., 63, 6, ...
  // reach all of them before the pattern repeats.
  for (int i = 0; i < 120000; ++i) base64Line += letters[static_cast<std::size_t>(i * 7) % letters.size()];
  base64Line += "==";
  const std::vector<std::string> keys = {
      "it's", "\"quoted\"", "'); DROP TABLE prefs; --",     "x' OR '1'='1", "?1",
      "%_*",  "",           std::string("nul\0inside", 10), "Ключ ü 🏁",     std::string(3000, 'k'),
  };
  const std::string unicodeText = "Größe: 10 € — 速度 🏎️";
  // The explicit length keeps what follows the NUL; built from the bare literal, the string would
  // end after "a".
  const std::string nulText("a\0b", 3);

  ASSERT_TRUE(Store().Open(PrefsFile()));
  // Each key stores its own position, so a key that ended up as another one would read back a
  // wrong number.
  for (std::size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
  PlayerPrefs::SetString("line", base64Line);
  PlayerPrefs::SetString("unicode", unicodeText);
  PlayerPrefs::SetString("nul text", nulText);
  PlayerPrefs::SetString("empty", "");
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
  }
  EXPECT_EQ(PlayerPrefs::GetString("line"), base64Line);
  EXPECT_EQ(PlayerPrefs::GetString("unicode"), unicodeText);
  EXPECT_EQ(PlayerPrefs::GetString("nul text"), nulText);
  // A stored empty text is not a missing key: HasKey is true and the getter gives "" instead of
  // the default.
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, OpenMakesMissingFolders) {
  const std::string path = folder_.File("a/b/c/prefs.sqlite");
  ASSERT_TRUE(Store().Open(path));
  PlayerPrefs::SetInt("x", 1);
  // The path has to be passed, since Reopen without one would open PrefsFile().
  Reopen(path);
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, WritesBeforeOpenAreKeptOverTheFileAndSaved) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("from file", 1);
  PlayerPrefs::SetInt("overwritten", 1);
  PlayerPrefs::SetInt("deleted", 1);
  Store().Close();

  // From here to the next Open the store has no file, so these changes wait in memory, the
  // deletion included.
  PlayerPrefs::SetInt("overwritten", 2);
  PlayerPrefs::SetInt("new", 3);
  PlayerPrefs::DeleteKey("deleted");
  PlayerPrefs::Save();
  // Opening merges both sides: keys not touched meanwhile come from the file, and the waiting
  // changes win over it. So "overwritten" is 2 and not the file's 1, and "deleted" stays gone
  // although the file still holds it.
  ASSERT_TRUE(Store().Open(PrefsFile()));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "just opened" : "after reopen");
    EXPECT_EQ(PlayerPrefs::GetInt("from file"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    Reopen();
  }
}

TEST_F(PlayerPrefsTest, ACommitWithoutChangesTouchesNothing) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  PlayerPrefs::SetInt("int", 1);
  PlayerPrefs::SetFloat("nan", std::bit_cast<float>(0x7FC01234u));
  PlayerPrefs::SetFloat("zero", 0.0f);
  PlayerPrefs::SetString("text", "t");
  PlayerPrefs::Save();
  // In write-ahead mode SQLite appends a commit to this file and copies it into the main file
  // later, so both have to be compared to prove that nothing was written.
  const std::string wal = PrefsFile() + "-wal";
  const std::string mainBefore = testing_support::FileBytes(PrefsFile());
  const std::string walBefore = testing_support::FileBytes(wal);
  // Without content here, the comparison below could pass without showing anything.
  ASSERT_FALSE(walBefore.empty());

  PlayerPrefs::Save();
  // Setting a value that is already stored must not count as a change. The NaN is the hard case:
  // compared with == it would differ from itself and be written again by each commit.
  PlayerPrefs::SetInt("int", 1);
  PlayerPrefs::SetFloat("nan", std::bit_cast<float>(0x7FC01234u));
  PlayerPrefs::SetString("text", "t");
  PlayerPrefs::DeleteKey("missing");
  PlayerPrefs::Save();
  EXPECT_EQ(testing_support::FileBytes(PrefsFile()), mainBefore);
  EXPECT_EQ(testing_support::FileBytes(wal), walBefore);

  // Same value to ==, other bits: a change.
  PlayerPrefs::SetFloat("zero", -0.0f);
  PlayerPrefs::Save();
  EXPECT_NE(testing_support::FileBytes(wal), walBefore);
  Reopen();
  // The default is positive, so the sign can only come from the stored -0.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("zero", 1.0f)));
}

}  // namespace
}  // namespace prefs_test
