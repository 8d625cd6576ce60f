/*
 * The state has no timer of its own: Start, status and lastLocation pass in the time and first
 * call Advance, which ends the start-up by choosing running or failed. The setting is read when a
 * start goes ahead, so a later change to it counts only from the next such start. Scripted values
 * replace what the getters return and leave the stored state alone.
 */
#include "engine/device/location_service.hpp"

#include <cmath>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/text_split.hpp"

namespace engine::detail {
namespace {

LocationInfo ToInfo(const LocationFix& fix) {
  return LocationInfo{fix.latitude, fix.longitude, fix.altitude};
}

}  // namespace

std::optional<LocationFix> ParseLocationSetting(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 3) return std::nullopt;
  LocationFix fix;
  if (!TryParseFloat(Trim(parts[0]), fix.latitude) || !TryParseFloat(Trim(parts[1]), fix.longitude) ||
      !TryParseFloat(Trim(parts[2]), fix.altitude)) {
    return std::nullopt;
  }
  if (std::fabs(fix.latitude) > 90.0f || std::fabs(fix.longitude) > 180.0f) return std::nullopt;
  return fix;
}

void LocationService::Start(double now) {
  // A start-up that is already over must be settled first: after a bad setting, a second Start
  // five seconds later then finds Failed and begins anew instead of returning as still
  // initializing.
  Advance(now);
  if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
  status_ = LocationServiceStatus::Initializing;
  startTime_ = now;
  configured_.reset();
  if (!Settings::Has(SettingTable::location)) return;
  configured_ = ParseLocationSetting(Settings::Get(SettingTable::location));
  if (!configured_ && !badSettingReported_) {
    badSettingReported_ = true;
    // The value itself stays out of the log: it may be the player's position.
    Debug::LogWarning("the setting '" + std::string(SettingTable::location.key) +
                      "' is not LAT,LON,ALT (degrees, degrees, metres); the location service will fail");
  }
}

// The last location stays readable after a stop.
void LocationService::Stop() { status_ = LocationServiceStatus::Stopped; }

void LocationService::Advance(double now) {
  // The same tolerance as the coroutine waits, so a one-second wait begun
  // with the start sees the service running.
  constexpr double kTolerance = 1e-6;
  // Started at 10.0, the service is still initializing at 10.5 and settles from just under 11.0.
  if (status_ != LocationServiceStatus::Initializing || now + kTolerance < startTime_ + kStartUpSeconds)
    return;
  if (configured_) {
    status_ = LocationServiceStatus::Running;
    last_ = ToInfo(*configured_);
  } else {
    status_ = LocationServiceStatus::Failed;
  }
}

LocationServiceStatus LocationService::status(double now) {
  Advance(now);
  if (const auto& scripted = InputState::Instance().scriptedLocationStatus()) {
    return static_cast<LocationServiceStatus>(*scripted);
  }
  return status_;
}

LocationInfo LocationService::lastLocation(double now) {
  Advance(now);
  if (const auto& scripted = InputState::Instance().scriptedLocationFix()) return ToInfo(*scripted);
  return last_;
}

}  // namespace engine::detail
