/*
 * Holds the device strings in process-wide variables that SetGraphicsDevice overwrites; an empty
 * name restores "Null Device", so clearing means passing two empty strings.
 */
#include "engine/render/system_info.hpp"

#include <utility>

namespace engine {

namespace {
std::string deviceName = "Null Device";
std::string deviceVendor;
}  // namespace

std::string SystemInfo::graphicsDeviceName() { return deviceName; }
std::string SystemInfo::graphicsDeviceVendor() { return deviceVendor; }

void detail::SetGraphicsDevice(std::string name, std::string vendor) {
  deviceName = name.empty() ? "Null Device" : std::move(name);
  deviceVendor = std::move(vendor);
}

}  // namespace engine
