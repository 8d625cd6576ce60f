#pragma once
// One saved score of a high-score list: who, the time (or any score the list
// is ordered by), a further number, a further text (the racing line as Base64
// text) and when it was made.
//
// In the preference store an entry of list L at position i takes five keys,
//   HiscoreList::KeyPrefix() + ':' + L + "_entry" + i + ':' + field
// with the fields name (text), score (float), number (int), creationTime
// (float: the stamp rounded to single precision) and extras (text). A missing
// key reads as "Unnamed", 0, 0, 0 and the empty text.

#include <string>
#include <string_view>

class HiscoreEntry {
 public:
  static constexpr std::string_view kEntryInfix = "_entry";
  static constexpr std::string_view kNameField = "name";
  // Also the value field of every trophy.
  static constexpr std::string_view kScoreField = "score";
  static constexpr std::string_view kValueField = "number";
  static constexpr std::string_view kTimestampField = "creationTime";
  static constexpr std::string_view kExtraField = "extras";
  static constexpr std::string_view kDefaultName = "Unnamed";

  // Every field at its zero value: empty texts, 0 numbers, no time stamp.
  HiscoreEntry() = default;
  // Stamped with the current time; not yet saved anywhere.
  HiscoreEntry(std::string name, float score, int value, std::string extra);

  // Remembers listName and index and writes the five fields, name first. The
  // writes land in the store's next commit with everything else of the frame.
  void Save(const std::string& listName, int index);
  // The entry stored at that position; missing fields read as their defaults.
  // The time stamp is the stored one, widened back to a double.
  static HiscoreEntry Load(const std::string& listName, int index);
  // This entry's key for a field, from its listName and index.
  std::string MakeKey(std::string_view fieldName) const;

  std::string name;
  float score = 0.0f;
  int value = 0;
  std::string extra;
  double timestamp = 0.0;
  // Where the entry was last saved or loaded; only Save and Load set them.
  std::string listName;
  int index = 0;
};
