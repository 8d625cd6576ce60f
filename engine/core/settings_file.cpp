#include "engine/core/settings_file.hpp"

#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/core/debug.hpp"
#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/text_split.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/file_bytes.hpp"

namespace engine {

std::optional<std::filesystem::path> SettingsFile::DefaultPath() {
  const std::filesystem::path file = std::filesystem::path("slipmark") / "settings.ini";
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') return std::filesystem::path(configHome) / file;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".config" / file;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> SettingsFile::Parse(std::string_view text,
                                                                     std::string_view sourceName) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::pair<std::string, std::string>> pairs;
  int lineNumber = 0;
  // Split keeps empty pieces, so blank lines still count and the reported line number is the one
  // an editor shows.
  for (const std::string& rawLine : Split(text, '\n')) {
    ++lineNumber;
    const std::string_view line = Trim(rawLine);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const auto equals = line.find('=');
    // A line without '=' gets an empty key, so it fails in the same check as "=value".
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
    if (key.empty()) {
      throw SettingsFileError(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                              ": expected KEY=VALUE");
    }
    // Cut at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
    pairs.emplace_back(std::string(key), std::string(Trim(line.substr(equals + 1))));
  }
  return pairs;
}

void SettingsFile::Load(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) return;
  std::string text;
  try {
    text = detail::ReadFileBytes(path);
  } catch (const DataError& failure) {
    throw SettingsFileError("cannot read the settings file " + path.string() + ": " + failure.what());
  }

  std::map<std::string, std::string> fromFile;
  for (auto& [key, value] : Parse(text, path.string())) fromFile[std::move(key)] = std::move(value);
  for (auto& [key, value] : fromFile) {
    const SettingDefinition* setting = SettingTable::Find(key);
    if (setting == nullptr) {
      // Left over from another version, or a typing slip: the game runs on without it.
      Debug::LogWarning(path.string() + ": there is no setting '" + key + "'; the line is ignored");
    } else if (!Settings::Has(*setting)) {
      Settings::Set(*setting, std::move(value));
    }
  }
}

void SettingsFile::LoadDefault() {
  if (const auto path = DefaultPath()) Load(*path);
}

}  // namespace engine
