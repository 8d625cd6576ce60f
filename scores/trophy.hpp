#pragma once
// A named number saved with the time it was awarded: the level table keeps
// each level's result and best time as trophies named level key + ':' + kind.
//
// Keys: kKeyLead + keySuffix + ':' + keyTag + ':' + name + ':' + field, with
// the value under "score" (float, -1 when missing) and the award time under
// "time" (float: the stamp rounded to single precision, -1 when missing). A
// trophy without a stored time was never awarded.

#include <optional>
#include <string>
#include <string_view>

class Trophy {
 public:
  static constexpr std::string_view kValueField = "score";
  // The same text names the race-time field of the score service's forms.
  static constexpr std::string_view kTimestampField = "time";

  // A text of its own until GameState::ResetModes hands over the online key
  // suffix (which differs from it), so awards made before are not found after.
  static inline std::string keySuffix = "Off";
  static inline const std::string keyTag = "Records";

  // Every field at its zero value.
  Trophy() = default;
  // Stamped with the current time; not yet saved.
  Trophy(std::string name, float value);

  std::string MakeKey(std::string_view fieldName) const;
  // Writes the value, then the time stamp; both land in the store's next
  // commit together.
  void Save() const;

  // The saved trophy, or nothing when none was awarded under that name.
  static std::optional<Trophy> Load(const std::string& name);
  // Makes, stamps and saves a trophy; a later award overwrites both keys.
  static Trophy Award(const std::string& name, float value);
  // Load and Award of owner + ':' + kind.
  static std::optional<Trophy> LoadFor(const std::string& owner, const std::string& kind);
  static Trophy AwardFor(const std::string& owner, const std::string& kind, float value);

  std::string name;
  float value = 0.0f;
  double timestamp = 0.0;
};
