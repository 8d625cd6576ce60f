#pragma once
// Turns a finger's path over the screen into input-script events: a press at
// the first point, then one move per frame along the path at each leg's
// finger speed, and a release at the last point, so that a test draws a line
// the way a player's finger does; and a tap into its press and release.
// Points are pointer pixels of the 480 x 320 screen (origin at the bottom
// left).

#include <span>
#include <string>

#include "engine/math/vector2.hpp"

namespace testing_support {

// The finger reaches point at speed pixels per second from the stop before.
struct FingerStop {
  engine::Vector2 point;
  double speed = 100.0;
};

struct FingerStroke {
  // The script text: one event per line.
  std::string script;
  // Game time of the release.
  double endTime = 0.0;
};

// The press comes at startTime; the moves follow at every frameTime. A leg
// that ends between two frames carries its rest into the next leg, so the
// finger keeps its pace around corners. A stop with a speed of 0 or below is
// an ArgumentError.
FingerStroke FingerPath(std::span<const FingerStop> stops, double startTime, double frameTime = 1.0 / 60.0);

// A tap at point: a press at time and a release there hold seconds later.
std::string TapScript(double time, engine::Vector2 point, double hold = 0.05);

}  // namespace testing_support
