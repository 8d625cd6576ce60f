/*
 * Checks how a ranked score list takes in entries and how it survives a trip through the
 * preference store. The insert and index tests work on lists in memory, built by ListOf and
 * compared through Scores. The store tests save a list under text keys made from its name and row
 * numbers, then build a second list from those keys, in one test after closing and reopening the
 * file. The store and the key suffix are shared by the whole process, so these tests run on a
 * fixture that resets both around each test.
 */
#include "scores/hiscore_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "tests/scores/scores_test_fixture.hpp"
#include "tests/support/file_bytes.hpp"

namespace scores_test {
namespace {

using engine::PlayerPrefs;

// NaN compares unequal even to itself, so rows that should hold it are checked with std::isnan
// instead of EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Append keeps the given order and ignores the cap, so the 0 passed here is accepted and a list
// can start out longer than the cap under test. The scores must already be in the order that the
// later insert uses.
HiscoreList ListOf(const std::vector<float>& scores) {
  HiscoreList list("Lagoon");
  for (float score : scores) {
    list.Insert(std::make_unique<HiscoreEntry>("old", score, 0, ""), HiscoreListSortOrder::Append, 0);
  }
  return list;
}

// Copies the scores in row order, so the result stays valid when the list is a temporary.
std::vector<float> Scores(const HiscoreList& list) {
  std::vector<float> scores;
  for (const auto& entry : list.entries) scores.push_back(entry->score);
  return scores;
}

// One insert into a prepared list: `max` is the cap on its length, and `result` is the row of the
// new entry, or -1 when it gets no place.
struct InsertCase {
  const char* name;
  HiscoreListSortOrder order;
  std::vector<float> scores;
  float score;
  int max;
  std::vector<float> expected;
  int result;
};

TEST(HiscoreListInsert, PlacesCapsAndReportsThePosition) {
  const auto asc = HiscoreListSortOrder::Ascending;
  const auto desc = HiscoreListSortOrder::Descending;
  // For example, 15 goes into {10, 20, 30} at row 1, which makes four entries, and the cap of 3
  // drops the 30. The cap also holds when the new entry is refused: 35 would be row 3 of {10, 20,
  // 30, 40, 50}, so the result is -1, yet the list is still cut to {10, 20, 30}.
  const InsertCase cases[] = {
      {"between", asc, {10, 20, 30}, 15, 3, {10, 15, 20}, 1},
      {"tie goes after the older entry", asc, {10, 20, 30}, 20, 3, {10, 20, 20}, 2},
      {"beyond a full list", asc, {10, 20, 30}, 35, 3, {10, 20, 30}, -1},
      {"tie with the last of a full list", asc, {10, 20, 30}, 30, 3, {10, 20, 30}, -1},
      {"after the last of a short list", asc, {10, 20}, 35, 3, {10, 20, 35}, 2},
      {"first of a full list", asc, {10, 20, 30}, 5, 3, {5, 10, 20}, 0},
      {"empty ascending", asc, {}, 7, 3, {7}, 0},
      {"empty descending", desc, {}, 7, 3, {7}, 0},
      {"descending between", desc, {30, 20, 10}, 25, 3, {30, 25, 20}, 1},
      {"descending tie", desc, {30, 20, 10}, 20, 3, {30, 20, 20}, 2},
      {"descending drop", desc, {30, 20, 10}, 5, 3, {30, 20, 10}, -1},
      {"NaN beats nothing", asc, {10, 20}, kNaN, 3, {10, 20, kNaN}, 2},
      {"NaN makes no full list", asc, {10, 20, 30}, kNaN, 3, {10, 20, 30}, -1},
      {"a longer list is cut to the cap", asc, {10, 20, 30, 40, 50}, 15, 3, {10, 15, 20}, 1},
      {"a longer list takes no place past the cap", asc, {10, 20, 30, 40, 50}, 35, 3, {10, 20, 30}, -1},
      {"cap of one", asc, {10}, 5, 1, {5}, 0},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    HiscoreList list = ListOf(c.scores);
    auto entry = std::make_unique<HiscoreEntry>("new", c.score, 0, "");
    // Taken before the move, which leaves `entry` empty. A refused entry may no longer exist, so
    // this pointer is only compared, never followed.
    const HiscoreEntry* inserted = entry.get();
    EXPECT_EQ(list.Insert(std::move(entry), c.order, c.max), c.result);
    const std::vector<float> scores = Scores(list);
    // Has to stop the test on a mismatch, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(scores.size(), c.expected.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
      if (std::isnan(c.expected[i])) {
        EXPECT_TRUE(std::isnan(scores[i])) << "at " << i;
      } else {
        EXPECT_EQ(scores[i], c.expected[i]) << "at " << i;
      }
    }
    // The reported row is the new entry itself, and every other row an older one.
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Get(i) == inserted, i == c.result) << "row " << i;
  }
}

TEST(HiscoreListInsert, ADroppedEntryLeavesTheSameEntriesInPlace) {
  HiscoreList list = ListOf({10, 20, 30});
  // Compares addresses rather than scores, to show that a refused insert does not rebuild or
  // replace the entries; pointers a caller got from Get stay good.
  const std::vector<HiscoreEntry*> before{list.Get(0), list.Get(1), list.Get(2)};
  EXPECT_EQ(
      list.Insert(std::make_unique<HiscoreEntry>("slow", 40.0f, 0, ""), HiscoreListSortOrder::Ascending, 3),
      -1);
  EXPECT_EQ((std::vector<HiscoreEntry*>{list.Get(0), list.Get(1), list.Get(2)}), before);
}

TEST(HiscoreListInsert, AppendIgnoresTheCapAndReportsZero) {
  HiscoreList list = ListOf({10, 20, 30});
  // The 0 is not a row here: the new entry ends up last, at row 3.
  EXPECT_EQ(list.Insert(std::make_unique<HiscoreEntry>("any", 1.0f, 0, ""), HiscoreListSortOrder::Append, 3),
            0);
  EXPECT_EQ(Scores(list), (std::vector<float>{10, 20, 30, 1}));
}

TEST(HiscoreListInsert, RejectsANullEntryAndACapBelowOne) {
  HiscoreList list = ListOf({10, 20});
  // Each of the three calls has just one bad argument: a null entry, a cap of 0, or an order that
  // is none of the named ones. The scores are compared at the end to show that nothing was placed
  // before the throw.
  EXPECT_THROW(list.Insert(nullptr, HiscoreListSortOrder::Ascending, 3), engine::ArgumentError);
  EXPECT_THROW(
      list.Insert(std::make_unique<HiscoreEntry>("x", 5.0f, 0, ""), HiscoreListSortOrder::Ascending, 0),
      engine::ArgumentError);
  EXPECT_THROW(
      list.Insert(std::make_unique<HiscoreEntry>("x", 5.0f, 0, ""), static_cast<HiscoreListSortOrder>(7), 3),
      engine::ArgumentError);
  EXPECT_EQ(Scores(list), (std::vector<float>{10, 20}));
}

TEST(HiscoreListGet, GivesNullPastTheEndAndCountsNegativeIndicesFromIt) {
  HiscoreList list = ListOf({10, 20, 30});
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Get(100), nullptr);
  // A negative index has the count added: -1 gives row 2 and -3 row 0, while -4 gives -1 and
  // throws. Past the end the answer is null instead, so an empty list gives null for 0 but throws
  // for -1.
  EXPECT_EQ(list.Get(-1)->score, 30.0f);
  EXPECT_EQ(list.Get(-3)->score, 10.0f);
  EXPECT_THROW(list.Get(-4), engine::IndexError);
  EXPECT_EQ(HiscoreList("Empty").Get(0), nullptr);
  EXPECT_THROW(HiscoreList("Empty").Get(-1), engine::IndexError);
}

using HiscoreListStoreTest = ScoresTest;

// A 1500-point line in its Base64 form, different for every seed.
std::string LongLine(int seed) {
  // Five bytes a point make 7500 bytes, which Base64 turns into 10000 characters. That is long
  // enough to show whether a long text is cut on its way through the store.
  std::vector<std::uint8_t> bytes(1500 * 5);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
  return engine::Base64Encode(bytes);
}

TEST_F(HiscoreListStoreTest, ASavedListComesBackWholeAfterARestart) {
  // The store must be open on the file before Save, or Reopen would find nothing of this list
  // there.
  ASSERT_TRUE(Store().Open(PrefsFile()));
  HiscoreList list("Lagoon");
  list.Insert(std::make_unique<HiscoreEntry>("", 42.37f, 0, LongLine(1)), HiscoreListSortOrder::Ascending, 3);
  list.Insert(std::make_unique<HiscoreEntry>("Ann", 35.5f, -7, LongLine(2)), HiscoreListSortOrder::Ascending,
              3);
  list.Insert(std::make_unique<HiscoreEntry>("Bo", 50.0f, 9, LongLine(3)), HiscoreListSortOrder::Ascending,
              3);
  list.Save();
  Reopen();

  const HiscoreList loaded = HiscoreList::Load("Lagoon");
  EXPECT_EQ(loaded.name, "Lagoon");
  ASSERT_EQ(loaded.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const HiscoreEntry& saved = *list.Get(i);
    const HiscoreEntry& back = *loaded.Get(i);
    // The first entry saved has an empty name, which must come back empty; only a name missing
    // from the store loads as "Unnamed".
    EXPECT_EQ(back.name, saved.name);
    EXPECT_EQ(back.score, saved.score);
    EXPECT_EQ(back.value, saved.value);
    EXPECT_EQ(back.extra, saved.extra);
    // The time goes through the store as a float, so it comes back rounded to float precision and
    // not equal to the saved double.
    EXPECT_EQ(back.timestamp, static_cast<double>(static_cast<float>(saved.timestamp)));
    EXPECT_EQ(back.listName, "Lagoon");
    EXPECT_EQ(back.index, i);
    EXPECT_EQ(engine::Base64Decode(back.extra).size(), 1500u * 5) << "a whole line of 1500 points";
  }
  EXPECT_EQ(loaded.Get(0)->name, "Ann");
}

TEST_F(HiscoreListStoreTest, KeysFollowTheLayoutAndTheCurrentSuffix) {
  HiscoreList list("Lagoon");
  list.Insert(std::make_unique<HiscoreEntry>("Ann", 35.5f, 4, "line"), HiscoreListSortOrder::Ascending, 3);
  list.Save();
  // Saved games depend on these texts.
  EXPECT_EQ(PlayerPrefs::GetInt("V:Hiscores:Lagoon_entries"), 1);
  // The member names and the key names differ: `value` is stored as "number", `timestamp` as
  // "creationTime" and `extra` as "extras".
  EXPECT_EQ(PlayerPrefs::GetString("V:Hiscores:Lagoon_entry0:name"), "Ann");
  EXPECT_EQ(PlayerPrefs::GetFloat("V:Hiscores:Lagoon_entry0:score"), 35.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("V:Hiscores:Lagoon_entry0:number"), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("V:Hiscores:Lagoon_entry0:creationTime"));
  EXPECT_EQ(PlayerPrefs::GetString("V:Hiscores:Lagoon_entry0:extras"), "line");

  // The suffix becomes part of the prefix on the next call, so lists saved under different
  // suffixes do not see each other. Switching back finds the first list untouched.
  HiscoreList::keySuffix = "Onl";
  EXPECT_EQ(HiscoreList::KeyPrefix(), "VOnl:Hiscores");
  EXPECT_EQ(HiscoreList::Load("Lagoon").Count(), 0);
  HiscoreList::keySuffix = "";
  EXPECT_EQ(HiscoreList::Load("Lagoon").Count(), 1);
}

TEST_F(HiscoreListStoreTest, ClearHidesTheEntriesUntilNewOnesAreSaved) {
  HiscoreList list = ListOf({10, 20, 30});
  list.Save();
  HiscoreList::Clear("Lagoon");
  EXPECT_EQ(HiscoreList::Load("Lagoon").Count(), 0);
  // Clear leaves the fields of the old rows in place, and it is the stored count that hides them.
  // Saving two entries afterwards sets the count to 2, so the old row 2 stays out of the loaded
  // list.
  EXPECT_TRUE(PlayerPrefs::HasKey("V:Hiscores:Lagoon_entry2:score"));

  ListOf({40, 50}).Save();
  EXPECT_EQ(Scores(HiscoreList::Load("Lagoon")), (std::vector<float>{40, 50}));
}

TEST_F(HiscoreListStoreTest, MissingEntryFieldsLoadAsDefaults) {
  // Stores only the count, so each field of row 0 has to come from its default.
  PlayerPrefs::SetInt("V:Hiscores:Lagoon_entries", 1);
  const HiscoreList list = HiscoreList::Load("Lagoon");
  ASSERT_EQ(list.Count(), 1);
  const HiscoreEntry& entry = *list.Get(0);
  EXPECT_EQ(entry.name, "Unnamed");
  EXPECT_EQ(entry.score, 0.0f);
  EXPECT_EQ(entry.value, 0);
  EXPECT_EQ(entry.timestamp, 0.0);
  EXPECT_EQ(entry.extra, "");
}

// One state of the store before a load, with the number of entries that the load should give and
// of warnings that name the list.
struct DamagedStore {
  const char* name;
  // Leaves the damage in the store (opened on file when it returns true) before the load.
  std::function<bool(const std::string& file)> damage;
  int count;
  int warnings;
};

TEST_F(HiscoreListStoreTest, ADamagedStoreLoadsBoundedListsAndStaysAsItWas) {
  // Builds a damage step that writes only the count, to the store in memory. It returns false
  // because no file is involved.
  const auto storedCount = [](int count) {
    return [count](const std::string&) {
      PlayerPrefs::SetInt("V:Hiscores:Lagoon_entries", count);
      return false;
    };
  };
  // A count at the bound loads in full without a warning. One more is not cut down to the bound:
  // the list comes back empty, with one warning.
  const std::vector<DamagedStore> cases = {
      {"never saved", [](const std::string&) { return false; }, 0, 0},
      {"negative count", storedCount(-3), 0, 0},
      {"lowest int count", storedCount(std::numeric_limits<int>::min()), 0, 0},
      {"count at the bound", storedCount(HiscoreList::kMaxStoredCount), HiscoreList::kMaxStoredCount, 0},
      {"count past the bound", storedCount(HiscoreList::kMaxStoredCount + 1), 0, 1},
      {"highest int count", storedCount(std::numeric_limits<int>::max()), 0, 1},
      {"not a database",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(5000, 'z');
         return true;
       },
       0, 0},
  };
  for (const DamagedStore& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so without this the count written by one case would still be
    // there in the next.
    Store().Reset();
    engine::detail::LogCapture log;
    const std::string file = folder_.File(std::string(c.name) + ".sqlite");
    const bool onFile = c.damage(file);
    // Read after the damage is done and before the store touches the file, so that any later write
    // to it would show.
    const std::string before = onFile ? testing_support::FileBytes(file) : "";
    if (onFile) {
      EXPECT_FALSE(Store().Open(file));
    }

    EXPECT_EQ(HiscoreList::Load("Lagoon").Count(), c.count);
    // Neither the load nor this commit may write to a file that the store refused to open; the
    // byte comparison below checks both.
    PlayerPrefs::Save();

    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Lagoon"), c.warnings);
    if (onFile) {
      EXPECT_EQ(testing_support::FileBytes(file), before);
    }
  }
}

}  // namespace
}  // namespace scores_test
