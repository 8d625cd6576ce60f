#pragma once
// A timed list of input events that drives a run, windowed or headless; it
// is how tests play the game. One event per line, '#' starts a comment:
//
//   T down X Y      T move X Y      T up X Y
//   T text STRING   T key NAME      T quit
//   T location STATUS [LAT LON ALT]
//
// T is game time in seconds (non-decreasing), X and Y logical pixels with the
// origin at the bottom left. An event is applied in the first frame whose
// time has reached T, except that the button changes at most once a frame:
// a release (or press) due in the frame of a press (or release) comes one
// frame later, with the pointer events after it (see InputState). Moves
// are not interpolated.
//
// A location event fakes the device's location service from then on: STATUS
// is stopped, initializing, running or failed (what the service reports
// whatever the game asks of it), and LAT LON ALT, when given, its last
// location in degrees and metres (kept until another event gives one).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_state.hpp"

namespace engine::detail {

struct InputScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class InputScript final : public InputFeed {
 public:
  // Throws InputScriptError naming the source and the line.
  static InputScript Parse(std::string_view text, std::string_view sourceName);
  static InputScript Load(const std::string& path);

  void Sample(double frameTime, InputState& state) override;
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace engine::detail
