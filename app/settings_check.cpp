#include "app/settings_check.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/settings.hpp"
#include "engine/device/location_service.hpp"
#include "engine/net/service_address.hpp"
#include "engine/net/www.hpp"
#include "engine/render/quality_settings.hpp"
#include "online/network_hiscores.hpp"

using engine::QualitySettings;
using engine::Settings;
using engine::WWW;
using engine::detail::kLocationSetting;

namespace {

bool IsReadableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).good();
}

[[noreturn]] void Refuse(std::string_view key, std::string_view reason) {
  throw SettingError("the setting '" + std::string(key) + "' " + std::string(reason));
}

}  // namespace

void CheckSettings() {
  if (Settings::Has(QualitySettings::kSetting) &&
      !QualitySettings::ParseLevel(Settings::Get(QualitySettings::kSetting))) {
    Refuse(QualitySettings::kSetting,
           "must be a level from 0 to 5, not '" + Settings::Get(QualitySettings::kSetting) + "'");
  }
  const std::string server = Settings::Get(NetworkHiscores::kServerSetting);
  if (!server.empty() && !engine::IsPermittedServiceAddress(server)) {
    Refuse(NetworkHiscores::kServerSetting,
           "must be an https:// address, or http:// to this machine only, not '" + server + "'");
  }
  // The value stays off the terminal: it may be the player's position.
  if (Settings::Has(kLocationSetting) &&
      !engine::detail::ParseLocationSetting(Settings::Get(kLocationSetting))) {
    Refuse(kLocationSetting, "must be LAT,LON,ALT (degrees, degrees, metres)");
  }
  const std::string caFile = Settings::Get(WWW::kCaFileSetting);
  if (!caFile.empty() && !IsReadableFile(caFile)) {
    Refuse(WWW::kCaFileSetting, "names a file that cannot be read: " + caFile);
  }
}
