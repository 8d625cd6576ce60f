/*
 * Derives a whole round of scores from one number, so that reading the store back can tell a
 * complete save from a mixed one. SaveRound writes the list first and the trophy second.
 * StoredRound goes the other way: it takes the round from the trophy's value, then rebuilds each
 * expected entry with the same helpers and compares.
 */
#include "tests/scores/saved_round.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/base64.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"

namespace scores_test {
namespace {

constexpr int kMaxEntries = 3;
// 7500 bytes divide evenly by 3, so the Base64 text is 10000 characters without padding.
constexpr std::size_t kLineBytes = 1500 * 5;

// Cycles through the sizes 1 to 3: round 7 has 7 % 3 + 1 = 2 entries, scored 70.25 and 71.25.
int EntryCount(int round) { return round % kMaxEntries + 1; }
std::string EntryName(int round, int i) { return "r" + std::to_string(round) + "e" + std::to_string(i); }
float EntryScore(int round, int i) { return static_cast<float>(round * 10 + i) + 0.25f; }

std::string EntryLine(int round, int i) {
  std::vector<std::uint8_t> bytes(kLineBytes);
  for (std::size_t j = 0; j < bytes.size(); ++j) {
    bytes[j] = static_cast<std::uint8_t>(static_cast<std::size_t>(round * 31 + i * 7) + j * 13);
  }
  return engine::Base64Encode(bytes);
}

}  // namespace

void SaveRound(int round) {
  HiscoreList list(kRoundLevel);
  for (int i = EntryCount(round) - 1; i >= 0; --i) {
    list.Insert(
        std::make_unique<HiscoreEntry>(EntryName(round, i), EntryScore(round, i), round, EntryLine(round, i)),
        HiscoreListSortOrder::Ascending, kMaxEntries);
  }
  list.Save();
  Trophy::AwardFor(kRoundLevel, kRoundKind, static_cast<float>(round));
}

int StoredRound(std::string& fault) {
  fault.clear();
  const HiscoreList list = HiscoreList::Load(kRoundLevel);
  const std::optional<Trophy> trophy = Trophy::LoadFor(kRoundLevel, kRoundKind);
  if (!trophy) {
    if (list.Count() != 0) fault = "a list without its trophy";
    return 0;
  }
  const int round = static_cast<int>(trophy->value);
  // Checked before the loop, so a wrong count is reported as such and not as mismatched entries.
  if (list.Count() != EntryCount(round)) {
    fault = "round " + std::to_string(round) + " with " + std::to_string(list.Count()) + " entries";
    return round;
  }
  for (int i = 0; i < list.Count(); ++i) {
    const HiscoreEntry& entry = *list.Get(i);
    if (entry.name != EntryName(round, i) || entry.score != EntryScore(round, i) || entry.value != round ||
        entry.extra != EntryLine(round, i)) {
      fault += " entry " + std::to_string(i) + " (" + entry.name + ")";
    }
  }
  if (!fault.empty()) fault = "round " + std::to_string(round) + ":" + fault;
  return round;
}

}  // namespace scores_test
