#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {

float Time::time() { return static_cast<float>(detail::Clock::Instance().now()); }
double Time::timeAsDouble() { return detail::Clock::Instance().now(); }
float Time::deltaTime() { return static_cast<float>(detail::Clock::Instance().deltaTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(detail::Clock::kFixedStep); }
int Time::frameCount() { return static_cast<int>(detail::Clock::Instance().frame()); }

namespace detail {

Clock& Clock::Instance() {
  static Clock clock;
  return clock;
}

void Clock::BeginFrame(double deltaTime) {
  deltaTime_ = std::clamp(deltaTime, kShortestFrame, kLongestFrame);
  frameTime_ += deltaTime_;
  ++frame_;
}

bool Clock::BeginFixedStep() {
  // The tolerance keeps a step that is due by exact arithmetic from being
  // lost to the rounding of the summed frame times.
  constexpr double kTolerance = 1e-9;
  const double next = static_cast<double>(fixedSteps_ + 1) * kFixedStep;
  if (next > frameTime_ + kTolerance) return false;
  ++fixedSteps_;
  inFixedStep_ = true;
  return true;
}

}  // namespace detail
}  // namespace engine
