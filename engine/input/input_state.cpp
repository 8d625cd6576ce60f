#include "engine/input/input_state.hpp"

namespace engine::detail {

InputState& InputState::Instance() {
  static InputState state;
  return state;
}

void InputState::BeginFrame() {
  down_ = false;
  up_ = false;
  text_.clear();
  keys_.clear();
}

void InputState::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Down:
      position_ = event.position;
      down_ = true;
      held_ = true;
      break;
    case InputEvent::Kind::Move:
      position_ = event.position;
      break;
    case InputEvent::Kind::Up:
      position_ = event.position;
      // A release in the frame of its press still reports both; the button
      // is no longer held either way.
      up_ = held_ || down_;
      held_ = false;
      break;
    case InputEvent::Kind::Text:
      text_ += event.text;
      break;
    case InputEvent::Kind::Key:
      keys_.push_back(event.text);
      break;
    case InputEvent::Kind::Quit:
      quit_ = true;
      break;
    case InputEvent::Kind::Location:
      scriptedLocationStatus_ = event.locationStatus;
      if (event.fix) scriptedLocationFix_ = event.fix;
      break;
  }
}

}  // namespace engine::detail
