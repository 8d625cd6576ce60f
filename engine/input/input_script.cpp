/*
 * Reads a text script of timed input events and replays it into InputState. Parse takes one line
 * at a time, strips the comment, reads the time and the event kind, then lets each kind consume
 * its own arguments; leftover text is an error. Because times may not decrease, Sample needs only
 * a cursor that moves forward through the list. Bad input ends the whole parse with an
 * InputScriptError, so no partial script is returned.
 */
#include "engine/input/input_script.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/file_bytes.hpp"

namespace engine::detail {
namespace {

// Summed frame times can fall just short of the written time: ten steps of 0.1 add up to
// 0.9999999999999999, which would otherwise miss an event at 1.0 by a frame.
constexpr double kTolerance = 1e-9;

// The next space-separated word, removed from the front of the text.
std::string_view TakeWord(std::string_view& text) {
  // The word is a view into the caller's text, not a copy. With nothing left it is empty, which
  // callers treat as a missing argument.
  text = Trim(text);
  const auto end = text.find_first_of(" \t");
  const std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  return word;
}

// Times are read as doubles: a float's rounding could move an event to the
// frame after the one whose time it names.
bool ParseSeconds(std::string_view text, double& seconds) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The end check rejects a partly numeric word such as "1.5s", and isfinite is needed because
  // from_chars also accepts "inf" and "nan".
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0.0;
}

// The location service's statuses by name, with the numbers the game reads.
bool ParseLocationStatus(std::string_view name, int& status) {
  constexpr std::pair<std::string_view, int> kStatuses[] = {
      {"stopped", 0}, {"initializing", 1}, {"running", 2}, {"failed", 3}};
  for (const auto& [statusName, value] : kStatuses) {
    if (name == statusName) {
      status = value;
      return true;
    }
  }
  return false;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  int lineNumber = 0;
  double lastTime = 0.0;
  for (const std::string& rawLine : Split(text, '\n')) {
    ++lineNumber;
    std::string_view line = rawLine;
    // The cut happens before the event is read, so a text event cannot contain '#'. The line
    // number counts blank and comment lines too, to match the file.
    if (const auto comment = line.find('#'); comment != std::string_view::npos)
      line = line.substr(0, comment);
    line = Trim(line);
    if (line.empty()) continue;

    auto fail = [&](const std::string& why) -> InputScriptError {
      return InputScriptError(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + why);
    };
    InputEvent event;
    if (!ParseSeconds(TakeWord(line), event.time)) throw fail("expected a time in seconds");
    // Equal times are allowed, and such events are applied in the order of their lines.
    if (event.time < lastTime) throw fail("events must be in time order");
    lastTime = event.time;

    const std::string_view kind = TakeWord(line);
    if (kind == "down" || kind == "move" || kind == "up") {
      float x = 0.0f;
      float y = 0.0f;
      if (!TryParseFloat(TakeWord(line), x) || !TryParseFloat(TakeWord(line), y)) {
        throw fail("expected a position X Y");
      }
      event.kind = kind == "down"   ? InputEvent::Kind::Down
                   : kind == "move" ? InputEvent::Kind::Move
                                    : InputEvent::Kind::Up;
      event.position = Vector2(x, y);
    } else if (kind == "text") {
      event.kind = InputEvent::Kind::Text;
      // Text takes the whole rest of the line, so inner spaces survive while those at either end
      // are trimmed. Emptying the line then satisfies the check for leftover text below.
      event.text = std::string(Trim(line));
      line = {};
      if (event.text.empty()) throw fail("expected the text to type");
    } else if (kind == "key") {
      event.kind = InputEvent::Kind::Key;
      event.text = std::string(TakeWord(line));
      if (event.text.empty()) throw fail("expected a key name");
    } else if (kind == "quit") {
      event.kind = InputEvent::Kind::Quit;
    } else if (kind == "location") {
      event.kind = InputEvent::Kind::Location;
      if (!ParseLocationStatus(TakeWord(line), event.locationStatus)) {
        throw fail("expected a location status: stopped, initializing, running or failed");
      }
      // The position is all or nothing: "location running" leaves fix unset, so the earlier
      // position stays, while "location running 48 11" fails for want of an altitude.
      if (!Trim(line).empty()) {
        LocationFix fix;
        if (!TryParseFloat(TakeWord(line), fix.latitude) || !TryParseFloat(TakeWord(line), fix.longitude) ||
            !TryParseFloat(TakeWord(line), fix.altitude)) {
          throw fail("expected a location LAT LON ALT");
        }
        event.fix = fix;
      }
    } else {
      throw fail("unknown event '" + std::string(kind) + "'");
    }
    if (!Trim(line).empty()) throw fail("unexpected text after the event");
    script.events_.push_back(std::move(event));
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadFileBytes(path);
  } catch (const DataError& failure) {
    // A read failure is rethrown under the parser's own error type, so callers can catch one type
    // for both.
    throw InputScriptError("cannot read input script " + path + ": " + failure.what());
  }
  return Parse(text, path);
}

void InputScript::Sample(double frameTime, InputState& state) {
  // The loop applies every event that has become due, so a long frame may take several at once.
  // The cursor never goes back, so each event is applied once per script object.
  while (next_ < events_.size() && events_[next_].time <= frameTime + kTolerance) {
    state.Apply(events_[next_]);
    ++next_;
  }
}

}  // namespace engine::detail
