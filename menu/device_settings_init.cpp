/*
 * Describe registers both fields by name and Start passes their values to the device settings, so
 * changing a field after Start has no effect by itself.
 */
#include "menu/device_settings_init.hpp"

#include "engine/scene/type_builder.hpp"

void DeviceSettingsInit::Describe(engine::TypeBuilder<DeviceSettingsInit, engine::MonoBehaviour>& type) {
  type.Name("DeviceSettingsInit")
      .Field("orientation", &DeviceSettingsInit::orientation)
      .Field("screenCanDarken", &DeviceSettingsInit::screenCanDarken);
}

void DeviceSettingsInit::Start() {
  engine::DeviceSettings::set_screenOrientation(orientation);
  engine::DeviceSettings::set_screenCanDarken(screenCanDarken);
}
