/*
 * Validates keyframes once, on construction, and evaluates the curve between them. Evaluate relies
 * on what the constructor established: at least one key, finite numbers and strictly ascending
 * times.
 */
#include "engine/animation/animation_curve.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.hpp"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
  if (keys_.empty()) throw ArgumentError("a curve needs at least one key");
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (!std::isfinite(keys_[i].time) || !std::isfinite(keys_[i].value)) {
      throw ArgumentError("key " + std::to_string(i) + " of a curve is not a finite number");
    }
    // Equal times are refused as well, since Evaluate and Slope divide by time differences.
    if (i > 0 && !(keys_[i].time > keys_[i - 1].time)) {
      throw ArgumentError("the key times of a curve must ascend (key " + std::to_string(i) + ")");
    }
  }
}

// For keys (0, 0), (1, 4) and (3, 6), the slope at the middle key is (6 - 0) / (3 - 0) = 2.
float AnimationCurve::Slope(std::size_t key) const {
  if (key == 0 || key + 1 == keys_.size()) return 0.0f;
  const Keyframe& before = keys_[key - 1];
  const Keyframe& after = keys_[key + 1];
  return (after.value - before.value) / (after.time - before.time);
}

float AnimationCurve::Evaluate(float time) const {
  // Written as a negation so that a NaN time also returns the first value and never reaches the
  // search.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time. With keys at 0, 1 and 3 and time 1 that is key 2, so i is
  // 1. The two returns above ensure a key on both sides.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
  const Keyframe& from = keys_[i];
  const Keyframe& to = keys_[i + 1];
  const float span = to.time - from.time;
  const float s = (time - from.time) / span;
  if (interpolation_ == CurveInterpolation::Linear) return from.value + (to.value - from.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Slopes are per second but s runs from 0 to 1, hence the factor span. For just the keys (0, 0)
  // and (2, 10) both slopes are 0; at time 0.5, s is 0.25, h01 is 0.15625 and the result 1.5625,
  // where Linear gives 2.5.
  return h00 * from.value + h10 * span * Slope(i) + h01 * to.value + h11 * span * Slope(i + 1);
}

}  // namespace engine
