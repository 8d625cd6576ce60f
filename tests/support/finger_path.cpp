#include "tests/support/finger_path.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/errors.hpp"

namespace testing_support {
namespace {

// Stamped a quarter frame early, so that rounding never moves an event into
// the frame after the one it belongs to.
std::string Event(double time, const char* kind, engine::Vector2 p, double frameTime) {
  char line[96];
  std::snprintf(line, sizeof line, "%.6f %s %.3f %.3f\n", time - frameTime / 4, kind, p.x, p.y);
  return line;
}

}  // namespace

FingerStroke FingerPath(std::span<const FingerStop> stops, double startTime, double frameTime) {
  FingerStroke stroke;
  if (stops.empty()) return stroke;
  double time = startTime;
  stroke.script = Event(time, "down", stops.front().point, frameTime);
  // Seconds of the current frame already spent on earlier legs.
  double spent = 0.0;
  engine::Vector2 position = stops.front().point;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (!(stops[i].speed > 0.0)) throw engine::ArgumentError("a finger moves at a speed above 0");
    const engine::Vector2 from = stops[i - 1].point;
    const engine::Vector2 to = stops[i].point;
    const double dx = double{to.x} - from.x;
    const double dy = double{to.y} - from.y;
    const double legTime = std::hypot(dx, dy) / stops[i].speed;
    // Time into this leg of the next frame boundary.
    double t = frameTime - spent;
    while (t <= legTime) {
      const double f = legTime > 0.0 ? t / legTime : 1.0;
      position = engine::Vector2(static_cast<float>(from.x + dx * f), static_cast<float>(from.y + dy * f));
      time += frameTime;
      stroke.script += Event(time, "move", position, frameTime);
      t += frameTime;
    }
    spent = legTime - (t - frameTime);
  }
  const engine::Vector2 last = stops.back().point;
  if (spent > 0.0) {
    time += frameTime;
    stroke.script += Event(time, "move", last, frameTime);
  }
  time += frameTime;
  stroke.script += Event(time, "up", last, frameTime);
  stroke.endTime = time;
  return stroke;
}

std::string TapScript(double time, engine::Vector2 point, double hold) {
  const std::string at = " " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  return std::to_string(time) + " down" + at + std::to_string(time + hold) + " up" + at;
}

}  // namespace testing_support
