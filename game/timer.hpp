#pragma once
// Times one interval. Start notes the engine time and schedules the end call
// (OnTimerHook1, by name) after the duration; progress is read as a plain or
// eased fraction that is not limited to 0..1. The three hooks are empty, for
// derived timers to override.
//
// Stop disables the component but does not withdraw the end call, and a
// restart schedules a further one: the end call fires once per Start. Start is
// also the engine's start-up handler, so a timer starts when its object does.

#include "engine/scene/mono_behaviour.hpp"

class Timer : public engine::MonoBehaviour {
 public:
  static constexpr const char* kEndCallName = "OnTimerHook1";

  static void Describe(engine::TypeBuilder<Timer, engine::MonoBehaviour>& type);

  // A duration that does not fit a float delay is an OverflowError, after the
  // interval has been restarted.
  void Start() override;
  void Stop();
  // Neither restarts nor reschedules a running interval.
  void SetDuration(double seconds);
  // (now - startTime) / duration: beyond 1 after the end, infinite or NaN for
  // a duration of 0; measured from time 0 before the first start.
  double GetProgress() const;
  // 1 - (1 - p)^3 of the progress p.
  double GetEasedProgress() const;
  bool IsRunning() const { return running; }

  virtual void OnTimerHook1() {}
  virtual void OnTimerHook2() {}
  virtual void OnTimerHook3() {}

  double startTime = 0.0;
  double duration = 0.0;
  bool running = false;
};
