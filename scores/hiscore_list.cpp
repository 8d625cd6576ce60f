/*
 * Keeps owned entries in a vector whose order is also their order in the preference store. Insert
 * rebuilds the vector in one pass, Save writes the count and then each entry under its position,
 * and Load reads the count first to know how many positions to fetch. The count's key is built
 * from keySuffix at each call, so that text must be the same at Load as it was at Save.
 */
#include "scores/hiscore_list.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/prefs/player_prefs.hpp"

using namespace engine;

namespace {

// Every order but Ascending compares as descending, so Insert turns away unknown values before it
// gets here.
bool ComesBefore(float score, float other, HiscoreListSortOrder order) {
  return order == HiscoreListSortOrder::Ascending ? score < other : score > other;
}

}  // namespace

HiscoreList::HiscoreList(std::string name) : name(std::move(name)) {}

int HiscoreList::Insert(std::unique_ptr<HiscoreEntry> entry, HiscoreListSortOrder order, int max) {
  if (!entry) throw ArgumentError("HiscoreList::Insert: the entry is null");
  if (order == HiscoreListSortOrder::Append) {
    entries.push_back(std::move(entry));
    return 0;
  }
  if (order != HiscoreListSortOrder::Ascending && order != HiscoreListSortOrder::Descending) {
    throw ArgumentError("HiscoreList::Insert: unknown sort order " + FormatInt(static_cast<int>(order)));
  }
  // Tested before the cast below, where a negative cap would become a huge unsigned one.
  if (max < 1) throw ArgumentError("HiscoreList::Insert: the cap must be at least 1, not " + FormatInt(max));

  const std::size_t cap = static_cast<std::size_t>(max);
  std::vector<std::unique_ptr<HiscoreEntry>> placed;
  int result = -1;
  // Moving entry out leaves it null, so a non-null entry means not placed yet. Ascending with cap
  // 3, putting 15 into 10, 20, 30 gives 10, 15, 20 and result 1; 30 stays behind in the old
  // vector.
  for (std::unique_ptr<HiscoreEntry>& existing : entries) {
    // Only a place inside the cap counts, so a list already longer than the
    // cap behaves like one cut to it.
    if (entry && placed.size() < cap && ComesBefore(entry->score, existing->score, order)) {
      result = static_cast<int>(placed.size());
      placed.push_back(std::move(entry));
    }
    if (placed.size() < cap) placed.push_back(std::move(existing));
  }
  // An entry that beat nobody goes last if there is room; otherwise it is destroyed on return and
  // the result stays -1.
  if (entry && placed.size() < cap) {
    result = static_cast<int>(placed.size());
    placed.push_back(std::move(entry));
  }
  // Entries that fell past the cap are destroyed here, and pointers Get returned for them dangle.
  entries = std::move(placed);
  return result;
}

HiscoreEntry* HiscoreList::Get(int index) const {
  const int count = Count();
  if (index >= count) return nullptr;
  // With 3 entries, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and throws. On an empty
  // list 0 gives null but -1 throws.
  const int position = index < 0 ? count + index : index;
  if (position < 0) {
    throw IndexError("HiscoreList::Get: index " + FormatInt(index) + " is before the first of " +
                     FormatInt(count) + " entries");
  }
  return entries[static_cast<std::size_t>(position)].get();
}

int HiscoreList::Count() const { return static_cast<int>(entries.size()); }

void HiscoreList::Save() const {
  PlayerPrefs::SetInt(CountKey(name), Count());
  // Nothing is erased, so after a list shrinks, old entry keys past the new count remain, but Load
  // does not reach them.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->Save(name, static_cast<int>(i));
}

HiscoreList HiscoreList::Load(const std::string& name) {
  HiscoreList list(name);
  const int count = PlayerPrefs::GetInt(CountKey(name), 0);
  // Building every entry of a damaged count would hang each load of the level.
  if (count > kMaxStoredCount) {
    Debug::LogWarning("score list " + name + ": stored count " + FormatInt(count) + " is above " +
                      FormatInt(kMaxStoredCount) + "; it loads empty");
    return list;
  }
  for (int i = 0; i < count; ++i) {
    list.entries.push_back(std::make_unique<HiscoreEntry>(HiscoreEntry::Load(name, i)));
  }
  return list;
}

void HiscoreList::Clear(const std::string& name) { PlayerPrefs::SetInt(CountKey(name), 0); }

std::string HiscoreList::KeyPrefix() {
  // Parentheses matter: braces would make a two-character string out of the 1 and the lead
  // character.
  std::string prefix(1, kKeyLead);
  prefix += keySuffix;
  prefix += kKeySeparator;
  prefix += keyTag;
  return prefix;
}

// With keySuffix S, list L has its count under VS:Hiscores:L_entries.
std::string HiscoreList::CountKey(const std::string& name) {
  std::string key = KeyPrefix();
  key += kKeySeparator;
  key += name;
  key += kCountSuffix;
  return key;
}
