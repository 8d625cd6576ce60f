/*
 * Passes each call to the current engine's DeviceWorld; the handle has no fields, so all handles
 * show the same keyboard, and an older one follows the text of the latest Open.
 */
#include "engine/device/system_keyboard.hpp"

#include "engine/device/device_world.hpp"

namespace engine {

SystemKeyboard SystemKeyboard::Open(std::string text, KeyboardType type) {
  detail::DeviceWorld::Current().OpenKeyboard(std::move(text), type);
  return SystemKeyboard();
}

bool SystemKeyboard::active() const { return detail::DeviceWorld::Current().keyboard().active(); }

bool SystemKeyboard::done() const { return detail::DeviceWorld::Current().keyboard().done(); }

const std::string& SystemKeyboard::text() const { return detail::DeviceWorld::Current().keyboard().text(); }

KeyboardType SystemKeyboard::type() const { return detail::DeviceWorld::Current().keyboardType(); }

}  // namespace engine
