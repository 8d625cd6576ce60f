#pragma once
// What the game may know of the graphics hardware: the GL renderer and vendor
// strings while a window exists, "Null Device" and an empty vendor without one.

#include <string>

namespace engine {

class SystemInfo {
 public:
  static std::string graphicsDeviceName();
  static std::string graphicsDeviceVendor();
};

namespace detail {
// Set by the window when its context is made, cleared when it goes.
void SetGraphicsDevice(std::string name, std::string vendor);
}  // namespace detail

}  // namespace engine
