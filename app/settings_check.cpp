#include "app/settings_check.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/settings.hpp"
#include "engine/device/location_service.hpp"
#include "engine/render/quality_settings.hpp"
#include "online/network_hiscores.hpp"
#include "online/service_address.hpp"

using engine::Settings;

namespace {

constexpr std::string_view kQualitySetting = "quality";
constexpr std::string_view kLocationSetting = "location";
constexpr std::string_view kCaFileSetting = "ca_file";

bool IsReadableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).good();
}

[[noreturn]] void Refuse(std::string_view key, std::string_view reason) {
  throw SettingError("the setting '" + std::string(key) + "' " + std::string(reason));
}

}  // namespace

void CheckSettings() {
  if (Settings::Has(kQualitySetting) &&
      !engine::QualitySettings::ParseLevel(Settings::Get(kQualitySetting))) {
    Refuse(kQualitySetting, "must be a level from 0 to 5, not '" + Settings::Get(kQualitySetting) + "'");
  }
  const std::string server = Settings::Get(NetworkHiscores::kServerSetting);
  if (!server.empty() && !IsPermittedServiceAddress(server)) {
    Refuse(NetworkHiscores::kServerSetting,
           "must be an https:// address, or http:// to this machine only, not '" + server + "'");
  }
  // The value stays off the terminal: it may be the player's position.
  if (Settings::Has(kLocationSetting) &&
      !engine::detail::ParseLocationSetting(Settings::Get(kLocationSetting))) {
    Refuse(kLocationSetting, "must be LAT,LON,ALT (degrees, degrees, metres)");
  }
  const std::string caFile = Settings::Get(kCaFileSetting);
  if (!caFile.empty() && !IsReadableFile(caFile)) {
    Refuse(kCaFileSetting, "names a file that cannot be read: " + caFile);
  }
}
