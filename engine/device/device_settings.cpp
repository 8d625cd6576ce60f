/*
 * Static front for the device services: the location and screen calls go to the DeviceWorld of the
 * current engine, and nothing is stored here. Location calls, apart from stopping, also pass in
 * the frame clock's time, from which the service works out its state. deviceString uses no engine
 * state and asks the system through uname.
 */
#include "engine/device/device_settings.hpp"

#include <sys/utsname.h>

#include "engine/core/time.hpp"
#include "engine/device/device_world.hpp"

namespace engine {
namespace {

double Now() { return detail::Clock::Instance().frameTime(); }

// "6.1.0-18-amd64" -> "6.1": the build and patch parts would narrow down a machine.
std::string MajorMinor(const std::string& release) {
  std::string version;
  int dots = 0;
  // Stops at the second dot or at the first character that is neither digit nor dot: "6-rc1" gives
  // "6", and a release starting with a letter gives an empty string.
  for (const char character : release) {
    if (character == '.' && ++dots == 2) break;
    if ((character < '0' || character > '9') && character != '.') break;
    version += character;
  }
  return version;
}

}  // namespace

void DeviceSettings::StartLocationServiceUpdates() { detail::DeviceWorld::Current().location().Start(Now()); }

void DeviceSettings::StopLocationServiceUpdates() { detail::DeviceWorld::Current().location().Stop(); }

LocationServiceStatus DeviceSettings::locationServiceStatus() {
  return detail::DeviceWorld::Current().location().status(Now());
}

std::string DeviceSettings::deviceString() {
  utsname system{};
  if (uname(&system) != 0) return "unknown platform";
  std::string text = system.sysname;
  const std::string version = MajorMinor(system.release);
  // An empty version is left out together with its space, so the text never has two spaces in a
  // row here.
  if (!version.empty()) text += " " + version;
  return text + " " + system.machine;
}

ScreenOrientation DeviceSettings::screenOrientation() {
  return detail::DeviceWorld::Current().screenOrientation;
}

void DeviceSettings::set_screenOrientation(ScreenOrientation orientation) {
  detail::DeviceWorld::Current().screenOrientation = orientation;
}

bool DeviceSettings::screenCanDarken() { return detail::DeviceWorld::Current().screenCanDarken; }

void DeviceSettings::set_screenCanDarken(bool canDarken) {
  detail::DeviceWorld::Current().screenCanDarken = canDarken;
}

LocationInfo DeviceInput::lastLocation() {
  return detail::DeviceWorld::Current().location().lastLocation(Now());
}

}  // namespace engine
