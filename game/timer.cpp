/*
 * Times an interval with the engine clock and a call scheduled by name. Start sets the flag and
 * the start time from which GetProgress measures, then schedules the end call. Stop clears the
 * flag but keeps startTime, so progress is still measured from the last start.
 */
#include "game/timer.hpp"

#include <cmath>
#include <limits>

#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Time;

namespace {

// The delay as a float; NaN and finite values beyond the float range are refused rather than converted.
float DelayOf(double seconds) {
  // Infinity is let through, since a float can hold it; a finite 1e39 cannot be converted and
  // throws.
  if (std::isnan(seconds) ||
      (std::isfinite(seconds) && std::fabs(seconds) > double{std::numeric_limits<float>::max()})) {
    throw engine::OverflowError(
        "a timer duration that is not a number or beyond the float range is no delay");
  }
  return static_cast<float>(seconds);
}

}  // namespace

void Timer::Describe(engine::TypeBuilder<Timer, engine::MonoBehaviour>& type) {
  type.Name("Timer")
      .Field("duration", &Timer::duration)
      .Operation("Start", &Timer::Start)
      .Operation("Stop", &Timer::Stop)
      .Operation("OnTimerHook1", &Timer::OnTimerHook1)
      .Operation("OnTimerHook2", &Timer::OnTimerHook2)
      .Operation("OnTimerHook3", &Timer::OnTimerHook3);
}

void Timer::Start() {
  running = true;
  startTime = Time::time();
  Invoke(kEndCallName, DelayOf(duration));
}

void Timer::Stop() {
  set_enabled(false);
  running = false;
}

// Progress divides by the current duration, so it jumps at once: 2 s into 4 is 0.5, and a new
// duration of 8 makes it 0.25.
void Timer::SetDuration(double seconds) { duration = seconds; }

double Timer::GetProgress() const { return (static_cast<double>(Time::time()) - startTime) / duration; }

double Timer::GetEasedProgress() const {
  const double p = GetProgress();
  // Fast at first, slow toward the end: p 0.5 gives 1 - 0.125 = 0.875.
  return 1.0 - (1.0 - p) * (1.0 - p) * (1.0 - p);
}
