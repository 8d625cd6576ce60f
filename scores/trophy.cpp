/*
 * Stores a named number and its award time as two float preferences and reads them back. Award
 * stamps and saves in one step, Load rebuilds the same two keys from the name, and the owner and
 * kind variants only join the name first. Keys are built at each call, so a trophy saved under one
 * keySuffix is not found after the suffix changes.
 */
#include "scores/trophy.hpp"

#include <utility>

#include "engine/prefs/player_prefs.hpp"
#include "scores/file_time.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list.hpp"

using namespace engine;

static_assert(Trophy::kValueField == HiscoreEntry::kScoreField, "trophy values share the score field name");

namespace {

constexpr float kMissing = -1.0f;

std::string JoinName(const std::string& owner, const std::string& kind) {
  std::string name = owner;
  name += HiscoreList::kKeySeparator;
  name += kind;
  return name;
}

}  // namespace

Trophy::Trophy(std::string name, float value)
    : name(std::move(name)), value(value), timestamp(FileTime::Now()) {}

std::string Trophy::MakeKey(std::string_view fieldName) const {
  std::string key(1, HiscoreList::kKeyLead);
  key += keySuffix;
  key += HiscoreList::kKeySeparator;
  key += keyTag;
  key += HiscoreList::kKeySeparator;
  key += name;
  key += HiscoreList::kKeySeparator;
  key += fieldName;
  return key;
}

void Trophy::Save() const {
  PlayerPrefs::SetFloat(MakeKey(kValueField), value);
  PlayerPrefs::SetFloat(MakeKey(kTimestampField), static_cast<float>(timestamp));
}

std::optional<Trophy> Trophy::Load(const std::string& name) {
  Trophy trophy;
  trophy.name = name;
  trophy.value = PlayerPrefs::GetFloat(trophy.MakeKey(kValueField), kMissing);
  trophy.timestamp = PlayerPrefs::GetFloat(trophy.MakeKey(kTimestampField), kMissing);
  // Only the time decides: a stored value of -1 still gives a trophy. The exact comparison works
  // because -1 is the same in float and double.
  if (trophy.timestamp == kMissing) return std::nullopt;
  return trophy;
}

Trophy Trophy::Award(const std::string& name, float value) {
  Trophy trophy(name, value);
  trophy.Save();
  return trophy;
}

std::optional<Trophy> Trophy::LoadFor(const std::string& owner, const std::string& kind) {
  return Load(JoinName(owner, kind));
}

Trophy Trophy::AwardFor(const std::string& owner, const std::string& kind, float value) {
  return Award(JoinName(owner, kind), value);
}
