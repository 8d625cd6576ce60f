#pragma once
// The stand-in for the phone's location service. It reports a location only
// when the player has set one: the setting `location` holding "LAT,LON,ALT"
// (degrees, degrees, metres; engine number form, decimal point). Started, it
// is initializing for one second of game time, then running with that
// location, or failed when the setting is missing or bad. An input script's
// location events override all of this (input/input_script.hpp).
// Coordinates are never logged.

#include <optional>
#include <string_view>

#include "engine/input/input_state.hpp"

namespace engine {

// The numbers are the ones the game reads.
enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

struct LocationInfo {
  float latitude = 0.0f;
  float longitude = 0.0f;
  float altitude = 0.0f;
};

namespace detail {

// The setting's location; empty when the text is not "LAT,LON,ALT" with a
// latitude within +-90 and a longitude within +-180.
std::optional<LocationFix> ParseLocationSetting(std::string_view text);

class LocationService {
 public:
  static constexpr double kStartUpSeconds = 1.0;

  // Times are the frame clock's, in seconds.
  void Start(double now);
  void Stop();
  LocationServiceStatus status(double now);
  LocationInfo lastLocation(double now);

 private:
  void Advance(double now);

  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
  double startTime_ = 0.0;
  std::optional<LocationFix> configured_;
  LocationInfo last_;
  bool badSettingReported_ = false;
};

}  // namespace detail
}  // namespace engine
