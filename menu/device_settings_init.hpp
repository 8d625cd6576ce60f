#pragma once
// Applies the device's screen settings once, when its object starts: the
// orientation first, then whether the screen may darken when idle. Nothing
// restores them, so they last for the rest of the run, across scene loads.

#include "engine/device/device_settings.hpp"
#include "engine/scene/mono_behaviour.hpp"

class DeviceSettingsInit : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<DeviceSettingsInit, engine::MonoBehaviour>& type);

  void Start() override;

  // The game is laid out for a 480 x 320 landscape screen.
  engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeRight;
  bool screenCanDarken = true;
};
