#pragma once
// Every setting of a run, declared once: its key, its default, the form of
// its value, a one-line description and the check of a value. The command
// line (--set KEY=VALUE), the settings file, the start-up check, --help and
// every reader go through these entries, so a key is spelled here only.
//
// Each check reads the value with the parser its reader uses, so a value the
// start-up check lets through is one the game takes as it is.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SettingDefinition {
  std::string_view key;
  // What a reader gets while the setting is unset; empty for none.
  std::string_view defaultValue;
  // The value's form as --help shows it after "KEY=".
  std::string_view valueForm;
  std::string_view description;
  // Why the value is refused, worded to follow "the setting 'KEY' ";
  // nullopt when the game takes it.
  std::optional<std::string> (*refusal)(std::string_view value);
};

class SettingTable {
 public:
  static const SettingDefinition server;
  static const SettingDefinition location;
  static const SettingDefinition caFile;
  static const SettingDefinition quality;
  static const SettingDefinition mute;
  static const SettingDefinition trace;

  // Every setting, in the order --help lists them and the start-up check
  // reads them.
  static std::span<const SettingDefinition* const> All();
  // The setting with that key (case-sensitive); null when there is none.
  static const SettingDefinition* Find(std::string_view key);
};

}  // namespace engine
