/*
 * Stores one score record as five separate preference values and reads it back. MakeKey builds
 * each key from the entry's own listName and index, so Save and Load both set these two before
 * touching the store.
 */
#include "scores/hiscore_entry.hpp"

#include <utility>

#include "engine/core/number_text.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "scores/file_time.hpp"
#include "scores/hiscore_list.hpp"

using namespace engine;

// Stamps the entry with the current time; its list and index are assigned only by Save or Load.
HiscoreEntry::HiscoreEntry(std::string name, float score, int value, std::string extra)
    : name(std::move(name)),
      score(score),
      value(value),
      extra(std::move(extra)),
      timestamp(FileTime::Now()) {}

void HiscoreEntry::Save(const std::string& listName, int index) {
  this->listName = listName;
  this->index = index;
  PlayerPrefs::SetString(MakeKey(kNameField), name);
  PlayerPrefs::SetFloat(MakeKey(kScoreField), score);
  PlayerPrefs::SetInt(MakeKey(kValueField), value);
  // Only the stored copy is narrowed; the entry in memory keeps its full stamp until it is loaded
  // again.
  PlayerPrefs::SetFloat(MakeKey(kTimestampField), static_cast<float>(timestamp));
  PlayerPrefs::SetString(MakeKey(kExtraField), extra);
}

HiscoreEntry HiscoreEntry::Load(const std::string& listName, int index) {
  HiscoreEntry entry;
  entry.listName = listName;
  entry.index = index;
  // An absent key yields its default, so a missing entry loads as kDefaultName with score 0
  // instead of failing.
  entry.name = PlayerPrefs::GetString(entry.MakeKey(kNameField), std::string(kDefaultName));
  entry.score = PlayerPrefs::GetFloat(entry.MakeKey(kScoreField), 0.0f);
  entry.value = PlayerPrefs::GetInt(entry.MakeKey(kValueField), 0);
  entry.timestamp = PlayerPrefs::GetFloat(entry.MakeKey(kTimestampField), 0.0f);
  entry.extra = PlayerPrefs::GetString(entry.MakeKey(kExtraField), "");
  return entry;
}

// The index is part of the key, so saving an entry at a new index leaves the values under the old
// one in place.
std::string HiscoreEntry::MakeKey(std::string_view fieldName) const {
  std::string key = HiscoreList::KeyPrefix();
  key += HiscoreList::kKeySeparator;
  key += listName;
  key += kEntryInfix;
  key += FormatInt(index);
  key += HiscoreList::kKeySeparator;
  key += fieldName;
  return key;
}
