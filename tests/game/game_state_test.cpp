// The level table, the run settings and the unlock rule over the real store.

#include "game/game_state.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_types.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/engine/prefs/raw_database.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::PlayerPrefs;
using engine::detail::PreferenceStore;

// Every test starts from an empty store in memory and the run settings of a fresh start.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() { Fresh(); }
  ~GameStateTest() override { Fresh(); }
  // Runs before and after each test because GameState and the store are shared by the whole
  // process, so whatever a test leaves behind would reach the next one.
  static void Fresh() {
    // Has to come before LoadResults, which reads the store. A test may leave 3e9 as a stored
    // result; loading that throws, and a throw out of the destructor would end the program.
    PreferenceStore::Instance().Reset();
    GameState::lockingEnabled = true;
    GameState::ResetModes();
    GameState::SelectLevelByIndex(0);
    // Selecting level 0 copies its 2 laps into the run settings, so a second reset brings them
    // back to 1.
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    GameState::LoadResults();
    // Opens every level by hand, so a lock seen later was set by the test's own calls.
    for (LevelData& level : GameState::GetLevels()) level.locked = false;
  }
  // Stores result 1, a win, for count levels from index first: Win(10, 4) covers levels 10 to 13.
  // The locks stay as they are until ComputeLocks runs.
  static void Win(int first, int count) {
    for (int index = first; index < first + count; ++index)
      GameState::SaveResult(GameState::GetLevel(index), 1);
  }
  // "o" for an open group, "L" for a locked one, after checking all five levels agree.
  static std::string Locks() {
    std::string locks;
    // With 20 levels in groups of five, first takes 0, 5, 10 and 15, which gives four letters.
    for (int first = 0; first < GameState::kLevelCount; first += GameState::levelsPerGroup) {
      const bool locked = GameState::GetLevel(first).locked;
      for (int i = 1; i < GameState::levelsPerGroup; ++i)
        EXPECT_EQ(GameState::GetLevel(first + i).locked, locked);
      locks += locked ? 'L' : 'o';
    }
    return locks;
  }
};

TEST_F(GameStateTest, TheTableHoldsTwentyDistinctSceneKeys) {
  const int laps[] = {2, 5, 2, 2, 2, 3, 2, 5, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 3};
  std::set<std::string> keys;
  std::set<std::string> titles;
  ASSERT_EQ(GameState::GetLevelCount(), 20.0);
  for (int index = 0; index < GameState::kLevelCount; ++index) {
    const LevelData& level = GameState::GetLevel(index);
    EXPECT_EQ(level.laps, laps[index]) << index;
    EXPECT_EQ(level.flagged, index == 9 || index == 19) << index;
    EXPECT_FALSE(level.separateStarts);
    ASSERT_FALSE(level.key.empty());
    // std::isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : level.key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << level.key;
    EXPECT_EQ(level.key.find(HiscoreEntry::kEntryInfix), std::string::npos);
    // A set drops duplicates, so a final size of 20 proves that no two levels share a key or a
    // title.
    keys.insert(level.key);
    titles.insert(level.title);
  }
  EXPECT_EQ(keys.size(), 20u);
  EXPECT_EQ(titles.size(), 20u);
  EXPECT_EQ(GameState::GetLevel(0).title, GameState::GetLevel(0).key);
  EXPECT_EQ(keys.count(std::string(GameState::menuScene)), 0u);
}

TEST_F(GameStateTest, FixedTextsKeepTheirLengths) {
  EXPECT_EQ(GameState::onlineKeySuffix.size(), 3u);
  EXPECT_EQ(GameState::playerNameKey.size(), 11u);
  EXPECT_EQ(GameState::onlineFieldKey.size(), 12u);
  EXPECT_EQ(GameState::optionKey.size(), 13u);
  EXPECT_EQ(GameState::kResultKind.size(), 6u);
  EXPECT_EQ(GameState::kBestTimeKind.size(), 13u);
}

TEST_F(GameStateTest, SelectingCopiesTheLevelsSettings) {
  GameState::SelectLevelByIndex(1);
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(1));
  EXPECT_EQ(GameState::GetLaps(), 5);
  // A negative index counts from the end: -1 + 20 is level 19, which has 3 laps.
  GameState::SelectLevelByIndex(-1);
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(19));
  EXPECT_EQ(GameState::GetLaps(), 3);

  GameState::SelectLevelByKey(GameState::GetLevel(7).key);
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(7));
  EXPECT_EQ(GameState::GetLaps(), 5);
  // Fresh opened all levels and nothing is won, so this lock can only come from the selection.
  EXPECT_TRUE(GameState::GetLevel(5).locked) << "selecting by key computes the locks";

  // Nine differs from level 7's own 5 laps, so it shows whether a failed selection still copies
  // settings. An unknown key is ignored without an exception, and a key short of its first letter
  // must not match either.
  GameState::SetLaps(9);
  GameState::SelectLevelByKey("no such level");
  GameState::SelectLevelByKey(GameState::GetLevel(7).key.substr(1));
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(7));
  EXPECT_EQ(GameState::GetLaps(), 9);
}

TEST_F(GameStateTest, IndexesOutsideTheTableAreErrors) {
  // Valid indexes run from -20 to 19, so -20 is the first level and -21 is already outside.
  EXPECT_EQ(&GameState::GetLevel(-20), &GameState::GetLevel(0));
  for (int index : {20, -21, 1000}) {
    EXPECT_THROW(GameState::GetLevel(index), engine::IndexError) << index;
    EXPECT_THROW(GameState::SelectLevelByIndex(index), engine::IndexError) << index;
  }
  // A group is named by the index of its first level. From 16 it would need levels 16 to 20, one
  // past the table, and the range is checked before any lock is written.
  EXPECT_THROW(GameState::SetGroupLocked(16, true), engine::IndexError);
  EXPECT_FALSE(GameState::GetLevel(16).locked) << "a group that does not fit changes nothing";
  EXPECT_THROW(GameState::CountWinsInGroup(17), engine::IndexError);
  // Adding the group size to the largest int would overflow, so the range check has to hold
  // without that sum.
  EXPECT_THROW(GameState::CountWinsInGroup(std::numeric_limits<int>::max()), engine::IndexError);

  const LevelData outside("Elsewhere", "Elsewhere", false, 4, false);
  EXPECT_THROW(GameState::SelectLevel(outside), engine::ArgumentError);
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(0));
}

// The laps drop to 1 even though level 7 stays selected and has 5, so code that wants the level's
// laps must select after the reset, not before it. The player count is truncated, 3.9 to 3, and
// survives.
TEST_F(GameStateTest, ResetModesKeepsTheLevelAndThePlayers) {
  GameState::SelectLevelByIndex(7);
  GameState::SetPlayerCount(3.9);
  GameState::SetSeparateStarts(true);
  GameState::SetRaceBuiltinLine();
  GameState::SetRaceOnlineBest();
  GameState::ResetModes();
  EXPECT_EQ(GameState::GetPlayerCount(), 3);
  EXPECT_TRUE(GameState::IsMultiplayer());
  EXPECT_EQ(&GameState::GetCurrentLevel(), &GameState::GetLevel(7));
  EXPECT_EQ(GameState::GetLaps(), 1);
  EXPECT_FALSE(GameState::HasSeparateStarts());
  EXPECT_FALSE(GameState::IsRaceBuiltinLine() || GameState::IsRaceLocalBest() ||
               GameState::IsRaceOnlineBest());
  EXPECT_EQ(HiscoreList::keySuffix, GameState::onlineKeySuffix);
  EXPECT_EQ(Trophy::keySuffix, GameState::onlineKeySuffix);
}

// The clearing goes one way: choosing the local best turns the online mode off, while choosing the
// online best afterwards leaves both on. The order of the calls therefore matters.
TEST_F(GameStateTest, TheLocalBestModeClearsTheOnlineOne) {
  GameState::SetRaceOnlineBest();
  GameState::SetRaceLocalBest();
  EXPECT_TRUE(GameState::IsRaceLocalBest());
  EXPECT_FALSE(GameState::IsRaceOnlineBest());
  GameState::SetRaceOnlineBest();
  EXPECT_TRUE(GameState::IsRaceLocalBest() && GameState::IsRaceOnlineBest());
}

TEST_F(GameStateTest, PlayerCountsOutsideAnIntAreAnOverflow) {
  GameState::SetPlayerCount(2);
  // The first two values lie just past either end of the int range. The conversion fails before
  // anything is assigned, so the count of 2 remains.
  for (double count : {2147483648.0, -2147483649.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(GameState::SetPlayerCount(count), engine::OverflowError) << count;
  }
  EXPECT_EQ(GameState::GetPlayerCount(), 2);
}

TEST_F(GameStateTest, NothingStoredLocksEveryGroupButTheFirst) {
  GameState::ComputeLocks();
  EXPECT_EQ(Locks(), "oLLL");
  for (const LevelData& level : GameState::GetLevels()) {
    // -1 means nothing is stored, unlike the 0 that a cleared result loads as.
    EXPECT_EQ(level.result, -1);
    EXPECT_EQ(level.bestTime, -1.0f);
  }
  GameState::lockingEnabled = false;
  GameState::ComputeLocks();
  EXPECT_EQ(Locks(), "oooo");
}

TEST_F(GameStateTest, FourWinsOpenTheNextGroupEvenFromALockedOne) {
  // Three wins are one short of the four that open the next group.
  Win(0, 3);
  GameState::ComputeLocks();
  EXPECT_EQ(Locks(), "oLLL");
  Win(3, 1);
  GameState::ComputeLocks();
  EXPECT_EQ(Locks(), "ooLL");

  GameState::ClearResults();
  // Levels 10 to 13 give group 3 its four wins. Only the group directly before counts, so group 4
  // opens while groups 2 and 3 stay locked.
  Win(10, 4);
  GameState::ComputeLocks();
  EXPECT_EQ(Locks(), "oLLo") << "group 3 is locked, yet its wins open group 4";
  EXPECT_EQ(GameState::CountWinsInGroup(0), 0) << "a cleared result is no win";
  // ClearResults leaves the records in memory alone, so this 0 shows that ComputeLocks reloads
  // them from the store.
  EXPECT_EQ(GameState::GetLevel(0).result, 0);
}

TEST_F(GameStateTest, SavesUpdateTheRecordsAtOnceAndLoadBack) {
  LevelData& level = GameState::GetLevel(12);
  GameState::SaveResult(level, 1);
  GameState::SaveTime(level, 37.125f);
  EXPECT_EQ(level.result, 1);
  EXPECT_EQ(level.bestTime, 37.125f);

  // Only results are cleared; the best time stays stored. 37.125 is exact in binary, so comparing
  // floats with == is sound here.
  GameState::ClearResults();
  EXPECT_EQ(level.result, 1) << "clearing leaves the records in memory";
  GameState::LoadResults();
  EXPECT_EQ(level.result, 0);
  EXPECT_EQ(level.bestTime, 37.125f);
}

TEST_F(GameStateTest, StoredResultsAreTruncatedWithAnOverflowCheck) {
  // Writes the float straight into the slot LoadResults reads, since SaveResult is used with whole
  // results. 1.75 loads as 1, while 3e9 exceeds the largest int, about 2.147e9, and throws.
  Trophy::AwardFor(GameState::GetLevel(2).key, std::string(GameState::kResultKind), 1.75f);
  GameState::LoadResults();
  EXPECT_EQ(GameState::GetLevel(2).result, 1);
  Trophy::AwardFor(GameState::GetLevel(2).key, std::string(GameState::kResultKind), 3e9f);
  EXPECT_THROW(GameState::LoadResults(), engine::OverflowError);
}

TEST_F(GameStateTest, ClearingScoreListsEmptiesEveryLevelsList) {
  for (const LevelData& level : GameState::GetLevels()) {
    HiscoreList list(level.key);
    list.Insert(std::make_unique<HiscoreEntry>("", 12.5f, 0, ""), HiscoreListSortOrder::Ascending, 3);
    // Puts the list in the store, where ClearHiscoreLists works; the check below loads each list
    // afresh instead of asking this object.
    list.Save();
  }
  GameState::ClearHiscoreLists();
  for (const LevelData& level : GameState::GetLevels()) EXPECT_EQ(HiscoreList::Load(level.key).Count(), 0);
}

// Saved progress on disk, written by another process and wiped by a scene.
class SavedProgressTest : public testing_support::EngineTest {
 protected:
  SavedProgressTest() {
    // The scene loader needs the types registered before it can build the ProgressReset component
    // by name.
    RegisterGameTypes();
    GameState::lockingEnabled = true;
    GameState::ResetModes();
  }
  // A destructor's body runs before the members are destroyed, so the store is reset while the
  // temporary folder still exists.
  ~SavedProgressTest() override { PreferenceStore::Instance().Reset(); }
  // Declared before file, whose initializer uses it.
  testing_support::TempDir folder;
  std::string file = folder.File("prefs.sqlite");
};

TEST_F(SavedProgressTest, ResultsAndBestTimesSurviveARestart) {
  const testing_support::ProgramResult written = testing_support::RunProgram(SLIPMARK_PROGRESS_WRITER, {file});
  ASSERT_EQ(written.exitCode, 0) << written.output;

  ASSERT_TRUE(PreferenceStore::Instance().Open(file));
  // Loads the records from the file as well as setting the locks, so no separate LoadResults is
  // needed.
  GameState::ComputeLocks();
  EXPECT_EQ(GameState::GetLevel(0).result, 1);
  EXPECT_EQ(GameState::GetLevel(0).bestTime, 42.25f);
  EXPECT_EQ(GameState::GetLevel(7).bestTime, 63.5f);
  EXPECT_EQ(GameState::GetLevel(1).result, -1);
  EXPECT_EQ(GameState::GetLevel(1).bestTime, -1.0f);
  EXPECT_TRUE(GameState::GetLevel(5).locked) << "one win in group 1";
  EXPECT_FALSE(GameState::GetLevel(10).locked) << "four wins in group 2";
  EXPECT_TRUE(GameState::GetLevel(15).locked);
}

TEST_F(SavedProgressTest, ProgressResetLeavesNoKeyBehind) {
  ASSERT_EQ(testing_support::RunProgram(SLIPMARK_PROGRESS_WRITER, {file}).exitCode, 0);
  ASSERT_TRUE(PreferenceStore::Instance().Open(file));
  // Adds a player name and a score list to the results and times, so the wipe has to remove other
  // kinds of keys too.
  PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
  HiscoreList list(GameState::GetLevel(3).key);
  list.Insert(std::make_unique<HiscoreEntry>("", 20.0f, 0, "AAAA"), HiscoreListSortOrder::Ascending, 3);
  list.Save();
  PlayerPrefs::Save();

  WriteScene("reset", R"({"objects": [{"id": "wipe", "components": [{"type": "ProgressReset"}]}]})");
  Load("reset");
  RunFrames(1);
  // Closed first, so that the count below is taken from the file itself and not from values held
  // in memory.
  PreferenceStore::Instance().Close();

  prefs_test::RawDatabase database(file);
  EXPECT_EQ(database.QueryInteger("SELECT COUNT(*) FROM prefs"), 0);
  ASSERT_TRUE(PreferenceStore::Instance().Open(file));
  GameState::ComputeLocks();
  // -1 rather than 0: the reset removes the keys, where ClearResults would leave zeros behind.
  EXPECT_EQ(GameState::GetLevel(0).result, -1);
  EXPECT_TRUE(GameState::GetLevel(5).locked);
}

}  // namespace
