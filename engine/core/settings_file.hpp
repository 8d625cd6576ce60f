#pragma once
// The settings file: $XDG_CONFIG_HOME/slipmark/settings.ini, or
// $HOME/.config/slipmark/settings.ini when XDG_CONFIG_HOME is unset, empty or
// relative. It is read once at start into Settings; a setting given on the
// command line (--set KEY=VALUE) wins over the file's.
//
// The file holds KEY=VALUE lines, UTF-8:
//   # the score service
//   server = https://scores.example/post
//   location=51.5,-0.12,30
// Spaces and tabs around the key and the value are dropped; the value runs
// to the end of the line and may hold '=' and '#'. Blank lines and lines
// whose first character (after spaces) is '#' or ';' are skipped. A key that
// appears twice takes its last value.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SettingsFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SettingsFile {
 public:
  // Empty when neither variable names a folder.
  static std::optional<std::filesystem::path> DefaultPath();

  // The KEY=VALUE pairs in file order; throws SettingsFileError naming the
  // source and the line of the first line that is not one.
  static std::vector<std::pair<std::string, std::string>> Parse(std::string_view text,
                                                                std::string_view sourceName);

  // Reads the file into Settings, leaving every setting that is already set
  // as it is, so this may run before or after the command line is applied. A
  // key that is no setting is logged as a warning naming it and the file, and
  // skipped. A file that does not exist is no error; one that cannot be read
  // or has a bad line throws SettingsFileError, and Settings are then
  // unchanged.
  static void Load(const std::filesystem::path& path);
  // Load of DefaultPath(), when there is one: the call for start-up.
  static void LoadDefault();
};

}  // namespace engine
