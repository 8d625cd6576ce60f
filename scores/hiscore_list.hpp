#pragma once
// A named, ordered and capped list of saved scores (one per level, named by
// the level key), read from and written to the preference store whole.
//
// Keys: KeyPrefix() + ':' + name + "_entries" holds the count; the entries'
// keys are described in hiscore_entry.hpp. KeyPrefix() is the lead character,
// keySuffix, the separator and the tag "Hiscores", built afresh at every call,
// so lists written under one suffix are not found under another.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list_sort_order.hpp"

class HiscoreList {
 public:
  // The first character of every score-list and trophy key. The name
  // keyboard's key at index 22 types the same character.
  static constexpr char kKeyLead = 'V';
  // Between the parts of every score-list and trophy key; no level key, tag,
  // suffix, kind or field name contains it.
  static constexpr char kKeySeparator = ':';
  static constexpr std::string_view kCountSuffix = "_entries";
  // The most entries a stored list may hold, far above the cap of any list
  // the game saves; only a damaged or hostile store holds more.
  static constexpr int kMaxStoredCount = 1000;

  // Empty until GameState::ResetModes hands over the online key suffix.
  static inline std::string keySuffix;
  static inline const std::string keyTag = "Hiscores";

  explicit HiscoreList(std::string name);

  // Places the entry and returns its position, or -1 when it does not make
  // the list (which then stays as it was). Append adds at the end whatever
  // the length and returns 0. Ascending and Descending put it before the
  // first entry it strictly beats, so equal scores keep the older entries
  // first and a NaN score beats nothing; the list is then cut to max entries
  // (only the first max entries of a longer list take part). A null entry or,
  // for a sorted insert, a max below 1 is an ArgumentError.
  int Insert(std::unique_ptr<HiscoreEntry> entry, HiscoreListSortOrder order, int max);
  // The entry itself (not a copy), valid while it is in the list; null at or
  // past the end. A negative index counts from the end (-1 is the last); one
  // further back than the first is an IndexError.
  HiscoreEntry* Get(int index) const;
  int Count() const;

  // Writes the count and every entry in list order. The writes land in the
  // store's next commit together, so a list is saved whole or not at all.
  void Save() const;
  // The list as stored; a list never saved, or a negative stored count, loads
  // empty, and so does a stored count above kMaxStoredCount, with a warning.
  static HiscoreList Load(const std::string& name);
  // Stores 0 as the count; the entries' keys stay and are overwritten by the
  // next saves under the same positions.
  static void Clear(const std::string& name);
  static std::string KeyPrefix();

  std::vector<std::unique_ptr<HiscoreEntry>> entries;
  std::string name;

 private:
  static std::string CountKey(const std::string& name);
};
