#pragma once
// The state behind Input: what the host's input sources delivered for the
// current frame.

#include <string>
#include <vector>

#include "engine/math/vector2.hpp"

namespace engine::detail {

struct InputEvent {
  enum class Kind { Down, Move, Up, Text, Key, Quit };
  double time = 0.0;  // game time in seconds
  Kind kind = Kind::Move;
  Vector2 position;   // Down, Move, Up
  std::string text;   // Text: the typed text; Key: the key name
};

class InputState {
 public:
  static constexpr float kScreenWidth = 480.0f;
  static constexpr float kScreenHeight = 320.0f;

  static InputState& Instance();
  // Back to the start of a run: nothing held, the pointer at the screen centre.
  void Reset() { *this = InputState(); }

  // Clears what is reported for one frame only; held state and position stay.
  void BeginFrame();
  void Apply(const InputEvent& event);

  bool down() const { return down_; }
  bool up() const { return up_; }
  bool held() const { return held_; }
  Vector2 position() const { return position_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& keys() const { return keys_; }
  bool quitRequested() const { return quit_; }

 private:
  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  bool quit_ = false;
  Vector2 position_{kScreenWidth / 2, kScreenHeight / 2};
  std::string text_;
  std::vector<std::string> keys_;
};

// Where a frame's input comes from: a window, an input script, or both.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Applies every event due by frameTime to the state.
  virtual void Sample(double frameTime, InputState& state) = 0;
};

}  // namespace engine::detail
