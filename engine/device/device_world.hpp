#pragma once
// The device services' state for one engine: the location service, the
// system keyboard and the screen settings. The keyboard takes each frame's
// typing once, when it is first asked in that frame or after LateUpdate.

#include <cstdint>

#include "engine/device/device_settings.hpp"
#include "engine/device/keyboard_editor.hpp"
#include "engine/device/location_service.hpp"
#include "engine/device/system_keyboard.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine::detail {

inline constexpr int kDeviceOrder = kNetOrder + 10;

class DeviceWorld final : public Subsystem {
 public:
  static DeviceWorld& Current();

  int order() const override { return kDeviceOrder; }
  void AfterLateUpdate() override { TakeTyping(); }

  LocationService& location() { return location_; }

  void OpenKeyboard(std::string text, KeyboardType type);
  const KeyboardEditor& keyboard();
  KeyboardType keyboardType() const { return keyboardType_; }

  ScreenOrientation screenOrientation = ScreenOrientation::LandscapeRight;
  bool screenCanDarken = true;

 private:
  void TakeTyping();

  LocationService location_;
  KeyboardEditor keyboard_;
  KeyboardType keyboardType_ = KeyboardType::Default;
  std::int64_t typingFrame_ = 0;  // the last frame whose typing was taken
};

}  // namespace engine::detail
