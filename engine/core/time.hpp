#pragma once
// Game time. The frame clock advances once per frame; inside fixed-step
// processing (FixedUpdate, physics callbacks) Time reads the fixed clock,
// which runs in steps of exactly 0.02 s and is never ahead of the frame clock.
// Both are kept as doubles and read as floats.

#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of game time since the program started.
  static float time();
  static double timeAsDouble();
  // The duration of this frame; inside fixed steps, the fixed step.
  static float deltaTime();
  static float fixedDeltaTime();
  static int frameCount();
};

namespace detail {

class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  // A frame longer than this is cut to it, which bounds the fixed steps a
  // slow frame has to catch up.
  static constexpr double kLongestFrame = 1.0 / 3.0;
  // Frame time strictly increases: a frame is never shorter than this.
  static constexpr double kShortestFrame = 1e-6;

  static Clock& Instance();
  void Reset() { *this = Clock(); }

  void BeginFrame(double deltaTime);
  // Enters the next fixed step when it is due by the frame clock.
  bool BeginFixedStep();
  void EndFixedStep() { inFixedStep_ = false; }

  double now() const { return inFixedStep_ ? std::min(fixedTime(), frameTime_) : frameTime_; }
  double frameTime() const { return frameTime_; }
  double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedStep; }
  double deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  bool inFixedStep() const { return inFixedStep_; }
  std::int64_t frame() const { return frame_; }

 private:
  double frameTime_ = 0.0;
  double deltaTime_ = 0.0;
  std::int64_t fixedSteps_ = 0;
  std::int64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace detail
}  // namespace engine
