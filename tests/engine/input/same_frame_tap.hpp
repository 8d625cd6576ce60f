#pragma once
// A press and its release in one frame, which the engine's input sources
// never report (the release waits a frame), for tests of code that must
// still handle both at once.

#include "engine/input/input_state.hpp"
#include "engine/math/vector2.hpp"

namespace input_test {

class SameFrameTap final : public engine::detail::InputFeed {
 public:
  // The tap falls in the first frame whose time has reached `time`, as a script's events do.
  SameFrameTap(double time, engine::Vector2 position) : time_(time), position_(position) {}

  void Sample(double frameTime, engine::detail::InputState& state) override {
    if (tapped_ || frameTime + 1e-9 < time_) return;
    tapped_ = true;
    for (const auto kind : {engine::detail::InputEvent::Kind::Down, engine::detail::InputEvent::Kind::Up}) {
      engine::detail::InputEvent event;
      event.time = frameTime;
      event.kind = kind;
      event.position = position_;
      state.ApplyInThisFrame(event);
    }
  }

 private:
  double time_;
  engine::Vector2 position_;
  bool tapped_ = false;
};

}  // namespace input_test
