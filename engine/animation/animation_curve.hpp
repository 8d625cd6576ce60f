#pragma once
// One animated value over time: keyframes in ascending time, joined either by
// straight lines (Linear) or by cubic Hermite segments (Smooth) whose slope at
// an inner key is the slope between its two neighbours and 0 at the first and
// the last key, so a smooth curve eases in and out. Before the first key the
// curve holds the first value, after the last key the last one.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

enum class CurveInterpolation { Linear, Smooth };

class AnimationCurve {
 public:
  // Throws ArgumentError when there is no key, a time or value is not finite,
  // or the times do not strictly ascend.
  AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Linear);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveInterpolation interpolation() const { return interpolation_; }
  float lastTime() const { return keys_.back().time; }

 private:
  float Slope(std::size_t key) const;

  std::vector<Keyframe> keys_;
  CurveInterpolation interpolation_;
};

}  // namespace engine
