/*
 * Keeps level selection, stored results and group locks consistent over one static table. Index
 * lookups pass through TablePosition, and selecting by index or key ends in SelectLevel, which
 * copies the level's run settings. ComputeLocks reloads the results from the trophies before it
 * counts wins, so the locks follow what is stored, not what the records held.
 */
#include "game/game_state.hpp"

#include <optional>
#include <string>

#include "engine/core/errors.hpp"
#include "game/checked_convert.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"

namespace {

// The table position of an index, counting negative indexes from the end.
std::size_t TablePosition(long long index) {
  // With 20 levels, -1 becomes 19 and -20 becomes 0, while -21 becomes -1 and is refused below.
  const long long position = index < 0 ? index + GameState::kLevelCount : index;
  if (position < 0 || position >= GameState::kLevelCount) {
    throw engine::IndexError("level index " + std::to_string(index) + " is outside the table of " +
                             std::to_string(GameState::kLevelCount) + " levels");
  }
  return static_cast<std::size_t>(position);
}

// The five table positions of the group from first on; all of them exist or none is returned.
std::array<std::size_t, GameState::levelsPerGroup> GroupPositions(int first) {
  std::array<std::size_t, GameState::levelsPerGroup> positions{};
  for (int i = 0; i < GameState::levelsPerGroup; ++i) {
    // Widening before the addition keeps a first near the int limit from overflowing, so it ends
    // in the IndexError instead.
    positions[static_cast<std::size_t>(i)] = TablePosition(static_cast<long long>(first) + i);
  }
  return positions;
}

}  // namespace

void GameState::ResetModes() {
  // This overwrites the laps and separate starts copied by SelectLevel, so a reset belongs before
  // the selection.
  laps = 1;
  separateStarts = false;
  raceBuiltinLine = false;
  raceLocalBest = false;
  raceOnlineBest = false;
  HiscoreList::keySuffix = std::string(onlineKeySuffix);
  Trophy::keySuffix = std::string(onlineKeySuffix);
}

void GameState::SelectLevel(const LevelData& level) {
  const LevelData* first = levels.data();
  // The index below is a pointer distance, so the reference must point into the table; a copy of a
  // record is refused even when its contents are equal.
  if (&level < first || &level >= first + levels.size()) {
    throw engine::ArgumentError("only a level of the level table can be selected");
  }
  currentLevelIndex = static_cast<int>(&level - first);
  laps = level.laps;
  separateStarts = level.separateStarts;
}

void GameState::SelectLevelByIndex(int index) { SelectLevel(GetLevel(index)); }

void GameState::SelectLevelByKey(std::string_view key) {
  for (const LevelData& level : levels) {
    if (level.key != key) continue;
    SelectLevel(level);
    ComputeLocks();
  }
}

LevelData& GameState::GetCurrentLevel() { return levels[static_cast<std::size_t>(currentLevelIndex)]; }

LevelData& GameState::GetLevel(int index) { return levels[TablePosition(index)]; }

std::span<LevelData> GameState::GetLevels() { return levels; }

double GameState::GetLevelCount() { return static_cast<double>(levels.size()); }

void GameState::SetPlayerCount(double count) { playerCount = CheckedConvert::TruncateToInt(count); }

void GameState::SetRaceLocalBest() {
  raceLocalBest = true;
  raceOnlineBest = false;
}

void GameState::LoadResults() {
  const std::string resultKind(kResultKind);
  const std::string bestTimeKind(kBestTimeKind);
  for (LevelData& level : levels) {
    const std::optional<Trophy> result = Trophy::LoadFor(level.key, resultKind);
    // The fallback of -1 keeps a level without a trophy distinct from one cleared to 0; a stored
    // 1.9 truncates to 1 and counts as a win.
    level.result = result ? CheckedConvert::TruncateToInt(result->value) : -1;
    const std::optional<Trophy> bestTime = Trophy::LoadFor(level.key, bestTimeKind);
    level.bestTime = bestTime ? bestTime->value : -1.0f;
  }
}

void GameState::SaveResult(LevelData& level, int result) {
  Trophy::AwardFor(level.key, std::string(kResultKind), static_cast<float>(result));
  level.result = result;
}

void GameState::SaveTime(LevelData& level, float seconds) {
  Trophy::AwardFor(level.key, std::string(kBestTimeKind), seconds);
  level.bestTime = seconds;
}

void GameState::ClearResults() {
  // Locks and records change only at the next ComputeLocks, which reads these zeros back.
  for (const LevelData& level : levels) Trophy::AwardFor(level.key, std::string(kResultKind), 0.0f);
}

void GameState::ClearHiscoreLists() {
  for (const LevelData& level : levels) HiscoreList::Clear(level.key);
}

void GameState::ComputeLocks() {
  LoadResults();
  SetGroupLocked(0, false);
  for (int first = levelsPerGroup; first < kLevelCount; first += levelsPerGroup) {
    // For first = 5 this counts positions 0 to 4: three wins keep positions 5 to 9 locked, four
    // open them.
    const int wins = CountWinsInGroup(first - levelsPerGroup);
    SetGroupLocked(first, wins < winsToUnlock && lockingEnabled);
  }
}

void GameState::SetGroupLocked(int first, bool locked) {
  // GroupPositions checks all five positions before the loop body runs, so a bad first such as 16
  // throws without changing a lock.
  for (std::size_t position : GroupPositions(first)) levels[position].locked = locked;
}

int GameState::CountWinsInGroup(int first) {
  int wins = 0;
  for (std::size_t position : GroupPositions(first)) {
    if (levels[position].result == 1) ++wins;
  }
  return wins;
}
