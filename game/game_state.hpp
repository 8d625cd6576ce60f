#pragma once
// What lasts for the whole run and is shared by the menu and the level
// scenes: the table of twenty levels in four groups of five, the current
// level and run settings, the start modes of a single-player race, the fixed
// store keys and the 480 x 320 reference screen of every racing line. Scene
// loads do not reset it; ResetModes is the only bulk reset.
//
// Each level's result and best time are saved as two trophies named by the
// level key and kResultKind / kBestTimeKind. Nothing is read from the store
// until the first LoadResults or ComputeLocks: results read -1, locks false
// and best times 0 until then.
//
// Unlock rule (ComputeLocks): group 1 is open; each later group is locked
// while locking is enabled and the group just before it has fewer than
// winsToUnlock results of exactly 1, whether or not that group is open.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector2.hpp"
#include "game/level_data.hpp"

class GameState {
 public:
  // Four groups of five, as the menu's level list lays them out.
  static constexpr int kLevelCount = 20;
  static constexpr std::string_view kResultKind = "result";
  static constexpr std::string_view kBestTimeKind = "onlineBestRun";

  static constexpr engine::Vector2 referenceScreen{480.0f, 320.0f};
  // Appended to level keys in online requests; the key suffix of lists and
  // trophies after ResetModes.
  static constexpr std::string_view onlineKeySuffix = "Web";
  static constexpr int levelsPerGroup = 5;
  static constexpr int winsToUnlock = 4;
  static constexpr std::string_view menuScene = "Menu";
  static constexpr std::string_view playerNameKey = "profileName";
  static constexpr std::string_view optionKey = "profileOption";
  static constexpr std::string_view onlineFieldKey = "profileMotto";

  // Fixed switches of the game; tests may flip them.
  static inline bool debugPaths = false;
  static inline bool opponentAllowed = true;
  static inline bool showMenuExtra = false;
  static inline bool lockingEnabled = true;

  // Made by tools/coursegen from the course descriptions, in the order of
  // assets/courses/levels.json (level_table_data.cpp).
  static std::array<LevelData, kLevelCount> levels;

  static inline int laps = 1;
  static inline int playerCount = 1;
  static inline bool separateStarts = false;
  static inline bool raceBuiltinLine = false;
  static inline bool raceLocalBest = false;
  static inline bool raceOnlineBest = false;

  // laps 1, no start mode, separate starts off, and the online key suffix for
  // lists and trophies; keeps the current level and the player count.
  static void ResetModes();
  // The level must be one of the table's records (ArgumentError otherwise):
  // it becomes current and its laps and start arrangement are copied.
  static void SelectLevel(const LevelData& level);
  // A negative index counts from the end; beyond either end is an IndexError.
  static void SelectLevelByIndex(int index);
  // Selects every level whose key equals key exactly, then recomputes the
  // locks; a key of no level changes nothing.
  static void SelectLevelByKey(std::string_view key);
  static LevelData& GetCurrentLevel();
  // A negative index counts from the end; beyond either end is an IndexError.
  static LevelData& GetLevel(int index);
  static std::span<LevelData> GetLevels();
  static double GetLevelCount();

  static void SetLaps(int value) { laps = value; }
  static int GetLaps() { return laps; }
  // Truncated toward zero; NaN or beyond the 32-bit range is an OverflowError.
  static void SetPlayerCount(double count);
  static void SetSinglePlayer() { playerCount = 1; }
  static int GetPlayerCount() { return playerCount; }
  static bool IsMultiplayer() { return playerCount > 1; }
  static void SetSeparateStarts(bool value) { separateStarts = value; }
  static bool HasSeparateStarts() { return separateStarts; }

  static void SetRaceLocalBest();
  static void SetRaceOnlineBest() { raceOnlineBest = true; }
  static void SetRaceBuiltinLine() { raceBuiltinLine = true; }
  static bool IsRaceLocalBest() { return raceLocalBest; }
  static bool IsRaceOnlineBest() { return raceOnlineBest; }
  static bool IsRaceBuiltinLine() { return raceBuiltinLine; }

  // Every level's result (-1 when none is stored; a stored value that does
  // not truncate into an int is an OverflowError) and best time (-1 none).
  static void LoadResults();
  // Save the trophy, then update the record at once.
  static void SaveResult(LevelData& level, int result);
  static void SaveTime(LevelData& level, float seconds);
  // Stores 0 as every level's result; the records in memory keep theirs.
  static void ClearResults();
  // Empties every level's score list.
  static void ClearHiscoreLists();
  static void ComputeLocks();
  // The five levels from first on (all must exist, IndexError otherwise).
  static void SetGroupLocked(int first, bool locked);
  static int CountWinsInGroup(int first);

 private:
  static inline int currentLevelIndex = 0;
};
