#pragma once
// The state behind Input: what the host's input sources delivered for the
// current frame.
//
// The button changes at most once a frame. A quick click or a tap can bring
// a press and its release (or a release and the next press) in one frame;
// the second change, and every pointer event after it, then waits for the
// next frame. So a frame that sees a press sees the button held, and its
// release comes one frame later. Text, keys, quit and location events are
// never held back.
//
// A scene load lets go of the button: a press that began before it is
// never a press, a click or a release in the new scene.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"

namespace engine::detail {

// A position as the location service reports it: degrees and metres.
struct LocationFix {
  float latitude = 0.0f;
  float longitude = 0.0f;
  float altitude = 0.0f;
};

struct InputEvent {
  enum class Kind { Down, Move, Up, Text, Key, Quit, Location };
  double time = 0.0;  // game time in seconds
  Kind kind = Kind::Move;
  Vector2 position;                // Down, Move, Up
  std::string text;                // Text: the typed text; Key: the key name
  int locationStatus = 0;          // Location: the status the service reports from now on
  std::optional<LocationFix> fix;  // Location: its last location from now on, when given
};

class InputState {
 public:
  static constexpr float kScreenWidth = 480.0f;
  static constexpr float kScreenHeight = 320.0f;

  static InputState& Instance();
  // Back to the start of a run: nothing held, the pointer at the screen centre.
  void Reset() { *this = InputState(); }

  // Clears what is reported for one frame only (held state and position
  // stay), then applies the pointer events that waited for this frame.
  void BeginFrame();
  // Applies an event from an input source, holding back a second change of
  // the button in this frame and the pointer events after it.
  void Apply(const InputEvent& event);
  // Applies the event in this frame whatever came before it, so a press and
  // its release can both be reported at once: no input source does, but
  // code reading Input must still cope with that frame.
  void ApplyInThisFrame(const InputEvent& event);
  // Called as a scene loads. A press held now, or still waiting for its
  // frame, belongs to the scene it began in: the new scene sees the button
  // up, its release reports nothing, and the next press is a press of its
  // own. The pointer takes the position the waiting events leave it at.
  void LetGoForSceneLoad();

  bool down() const { return down_; }
  bool up() const { return up_; }
  bool held() const { return held_; }
  Vector2 position() const { return position_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& keys() const { return keys_; }
  bool quitRequested() const { return quit_; }
  // What a script made the location service report; it stays until the
  // next location event (or the end of the run) and overrides the service.
  const std::optional<int>& scriptedLocationStatus() const { return scriptedLocationStatus_; }
  const std::optional<LocationFix>& scriptedLocationFix() const { return scriptedLocationFix_; }

  // Whether the window shows the system's pointer over the game.
  bool cursorShown() const { return cursorShown_; }
  void SetCursorShown(bool shown) { cursorShown_ = shown; }

 private:
  bool ChangesButton(const InputEvent& event) const;

  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  bool quit_ = false;
  Vector2 position_{kScreenWidth / 2, kScreenHeight / 2};
  std::string text_;
  std::vector<std::string> keys_;
  std::optional<int> scriptedLocationStatus_;
  std::optional<LocationFix> scriptedLocationFix_;
  bool cursorShown_ = true;
  // Pointer events held back for the next frame, in the order they came.
  std::vector<InputEvent> waiting_;
};

// Where a frame's input comes from: a window, an input script, or both.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Applies every event due by frameTime to the state.
  virtual void Sample(double frameTime, InputState& state) = 0;
};

}  // namespace engine::detail
