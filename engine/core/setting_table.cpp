#include "engine/core/setting_table.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/device/location_service.hpp"
#include "engine/net/service_address.hpp"
#include "engine/render/quality_settings.hpp"

namespace engine {
namespace {

std::optional<std::string> RefuseServer(std::string_view value) {
  if (value.empty() || IsPermittedServiceAddress(value)) return std::nullopt;
  return "must be an https:// address, or http:// to this machine only, not '" + std::string(value) + "'";
}

// The value stays out of the reason: it may be the player's position.
std::optional<std::string> RefuseLocation(std::string_view value) {
  if (detail::ParseLocationSetting(value)) return std::nullopt;
  return "must be LAT,LON,ALT (degrees, degrees, metres)";
}

// The transfer would fail on every https request, long after the start.
std::optional<std::string> RefuseCaFile(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const std::filesystem::path path(value);
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).good()) {
    return std::nullopt;
  }
  return "names a file that cannot be read: " + std::string(value);
}

std::optional<std::string> RefuseQuality(std::string_view value) {
  if (QualitySettings::ParseLevel(value)) return std::nullopt;
  return "must be a level from 0 to 5, not '" + std::string(value) + "'";
}

// A switch is on for any value but "0" or "false" (Settings::IsOn).
std::optional<std::string> RefuseNoSwitch(std::string_view) { return std::nullopt; }

}  // namespace

constinit const SettingDefinition SettingTable::server{
    "server", "http://127.0.0.1:8080/scores", "URL",
    "the score service's address (empty: the default), https:// or plain http:// to this machine only",
    RefuseServer};
constinit const SettingDefinition SettingTable::location{
    "location", "", "LAT,LON,ALT",
    "the device's location (degrees, degrees, metres); unset: the location service fails", RefuseLocation};
constinit const SettingDefinition SettingTable::caFile{
    "ca_file", "", "FILE", "a file of certificate authorities trusted for https:// besides the system's",
    RefuseCaFile};
constinit const SettingDefinition SettingTable::quality{
    "quality", "3", "0-5", "the graphics quality level: 0 is the fastest, 5 the best", RefuseQuality};
constinit const SettingDefinition SettingTable::mute{
    "mute", "0", "0|1", "a switch (on for any value but 0 or false): play no sound, as --mute",
    RefuseNoSwitch};
constinit const SettingDefinition SettingTable::trace{
    "trace", "0", "0|1", "a switch: write the scene behaviours' per-frame trace lines to the --log file",
    RefuseNoSwitch};

std::span<const SettingDefinition* const> SettingTable::All() {
  static constexpr std::array<const SettingDefinition*, 6> kAll = {&server,  &location, &caFile,
                                                                   &quality, &mute,     &trace};
  return kAll;
}

const SettingDefinition* SettingTable::Find(std::string_view key) {
  const auto all = All();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [key](const SettingDefinition* setting) { return setting->key == key; });
  return found == all.end() ? nullptr : *found;
}

}  // namespace engine
