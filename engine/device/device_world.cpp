/*
 * Finds the current engine's device state and feeds the keyboard from InputState, with
 * typingFrame_ making sure that a frame's typing is taken once.
 */
#include "engine/device/device_world.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/engine.hpp"

namespace engine::detail {

DeviceWorld& DeviceWorld::Current() { return Engine::Current().GetSubsystem<DeviceWorld>(); }

void DeviceWorld::OpenKeyboard(std::string text, KeyboardType type) {
  keyboard_.Open(std::move(text));
  keyboardType_ = type;
  // What was typed in this frame went to whatever had the focus before.
  typingFrame_ = Clock::Instance().frame();
}

const KeyboardEditor& DeviceWorld::keyboard() {
  TakeTyping();
  return keyboard_;
}

void DeviceWorld::TakeTyping() {
  const std::int64_t frame = Clock::Instance().frame();
  // Opened in frame 10, typingFrame_ is 10: reads in frame 10 take nothing, the first in frame 11
  // takes that frame's typing, and later ones return here.
  if (frame <= typingFrame_) return;
  typingFrame_ = frame;
  const InputState& input = InputState::Instance();
  keyboard_.Type(input.text(), input.keys());
}

}  // namespace engine::detail
