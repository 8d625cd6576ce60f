#include "engine/input/input_state.hpp"

#include <utility>

namespace engine::detail {
namespace {

bool IsPointer(const InputEvent& event) {
  return event.kind == InputEvent::Kind::Down || event.kind == InputEvent::Kind::Move ||
         event.kind == InputEvent::Kind::Up;
}

}  // namespace

InputState& InputState::Instance() {
  static InputState state;
  return state;
}

void InputState::BeginFrame() {
  down_ = false;
  up_ = false;
  text_.clear();
  keys_.clear();
  // A waiting event may change the button again and send the rest on to the frame after.
  for (const InputEvent& event : std::exchange(waiting_, {})) Apply(event);
}

void InputState::Apply(const InputEvent& event) {
  // Once one pointer event waits, the later ones wait too, so they keep their order.
  if (IsPointer(event) && (!waiting_.empty() || (ChangesButton(event) && (down_ || up_)))) {
    waiting_.push_back(event);
    return;
  }
  ApplyInThisFrame(event);
}

void InputState::ApplyInThisFrame(const InputEvent& event) {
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
      // A release with nothing held reports nothing.
      if (held_) up_ = true;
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

void InputState::LetGoForSceneLoad() {
  // Every waiting event is a pointer event that came before the load.
  for (const InputEvent& event : std::exchange(waiting_, {})) position_ = event.position;
  down_ = false;
  up_ = false;
  // With nothing held, the press's own release is a release of nothing.
  held_ = false;
}

// A release only changes the button while it is held.
bool InputState::ChangesButton(const InputEvent& event) const {
  return event.kind == InputEvent::Kind::Down || (event.kind == InputEvent::Kind::Up && held_);
}

}  // namespace engine::detail
