#pragma once
// Keyframed curves on an object and its descendants, with a length and a wrap
// mode. Clips are assets (clips/*.json, format in animation_clip_file.hpp) or
// made by code with SetCurve.
//
// Sampling poses each animated object as the curves have it at that time. A
// curve's path names the object: "" is the object the clip is sampled on,
// "Arm/Hand" its child "Arm"'s child "Hand" (the first child of each name); a
// path that names no object is skipped. Components without a curve keep
// their current value; a rotation is rebuilt from its Euler angles, taking
// the components without a curve from the object's current angles. Colour
// curves need a renderer on the object (without one they are skipped).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animated_property.hpp"
#include "engine/animation/animation_curve.hpp"
#include "engine/animation/wrap_mode.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class GameObject;

class AnimationClip final : public Object {
 public:
  AnimationClip() = default;

  // Seconds; at least the time of every curve's last key.
  float length() const { return length_; }
  // Throws ArgumentError for a negative or non-finite length.
  void set_length(float seconds);
  WrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Sets (or replaces) the curve of that property on the object at path; the
  // length grows to the curve's last key.
  void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
  void ClearCurves();
  // The curve, or null.
  const AnimationCurve* GetCurve(const std::string& path, AnimatedProperty property) const;

  // Poses root and its descendants at that time within the clip (no wrapping:
  // times before the first key or after the last hold the end values).
  void Sample(GameObject& root, float time) const;

 private:
  struct Target {
    std::string path;
    std::array<std::optional<AnimationCurve>, kAnimatedPropertyCount> curves;
  };

  std::vector<Target> targets_;
  float length_ = 0.0f;
  WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace engine
