#pragma once
// The device's services as the game reaches them: the location service,
// a text describing the device, and the screen settings. Every value lasts
// for the run (each engine starts with the defaults).

#include <string>

#include "engine/device/location_service.hpp"

namespace engine {

// The numbers are the ones the game writes.
enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
};

class DeviceSettings {
 public:
  static void StartLocationServiceUpdates();
  static void StopLocationServiceUpdates();
  static LocationServiceStatus locationServiceStatus();

  // The platform and its version, such as "Linux 6.1 x86_64": nothing that
  // tells one machine or player from another.
  static std::string deviceString();

  // Stored and read back; the window keeps its landscape layout.
  static ScreenOrientation screenOrientation();
  static void set_screenOrientation(ScreenOrientation orientation);
  // Whether the screen may dim and the machine sleep without touches;
  // true until set otherwise.
  static bool screenCanDarken();
  static void set_screenCanDarken(bool canDarken);
};

class DeviceInput {
 public:
  // The location service's last location; zeros before it first ran.
  static LocationInfo lastLocation();
};

}  // namespace engine
