/*
 * Stores curves grouped by object path and poses a hierarchy from them. SetCurve fills one slot
 * per property in the path's target and lets the length grow. Sample resolves each path from the
 * given root on every call, reads the current transform, overwrites the components that have a
 * curve and writes the result back. Nothing about the sampled objects is kept, so one clip can
 * pose different roots.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {

using Curves = std::array<std::optional<AnimationCurve>, kAnimatedPropertyCount>;

// Walks down one name per step. For "Arm/Hand" the first step is characters 0 to 2 and begin
// becomes 4; the second ends at 8, begin becomes 9 and the loop stops. An empty path never enters
// the loop and yields the root.
GameObject* FindByPath(GameObject& root, const std::string& path) {
  Transform* node = &root.transform();
  std::size_t begin = 0;
  while (begin < path.size()) {
    // Without a further slash find returns npos, which min turns into the end of the path.
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view step(path.data() + begin, end - begin);
    const auto& children = node->children();
    auto child = std::find_if(children.begin(), children.end(), [&](const Transform* c) {
      // Destroyed children can still be listed, and must not hide a live one of the same name.
      return !c->IsDestroyed() && c->gameObject().name() == step;
    });
    if (child == children.end()) return nullptr;
    node = *child;
    begin = end + 1;
  }
  return &node->gameObject();
}

// Applies the curves of properties first .. first + 2 to a vector; false when
// none of them is animated.
bool SampleVector(const Curves& curves, AnimatedProperty first, float time, Vector3& value) {
  // Relies on the x, y and z enumerators of a property being adjacent and in that order.
  const auto index = static_cast<std::size_t>(first);
  bool any = false;
  float* components[] = {&value.x, &value.y, &value.z};
  for (std::size_t i = 0; i < 3; ++i) {
    if (const auto& curve = curves[index + i]) {
      *components[i] = curve->Evaluate(time);
      any = true;
    }
  }
  return any;
}

// The renderer's own material takes the colour; components without a curve keep theirs.
void SampleColour(const Curves& curves, GameObject& object, float time) {
  const auto first = static_cast<std::size_t>(AnimatedProperty::ColorR);
  // The colour slots are the last four of the array, so the range to end() covers just them.
  // Leaving here means that objects without colour curves are never asked for their material.
  if (std::none_of(curves.begin() + first, curves.end(), [](const auto& curve) { return curve.has_value(); }))
    return;
  Renderer* renderer = object.GetComponent<Renderer>();
  Material* material = renderer != nullptr ? renderer->material() : nullptr;
  if (material == nullptr) return;
  Color colour = material->color();
  float* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
  for (std::size_t i = 0; i < 4; ++i) {
    if (const auto& curve = curves[first + i]) *channels[i] = curve->Evaluate(time);
  }
  material->set_color(colour);
}

}  // namespace

void AnimationClip::set_length(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f)
    throw ArgumentError("a clip's length must be 0 or more seconds");
  length_ = seconds;
}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
  auto target =
      std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.path == path; });
  if (target == targets_.end()) {
    targets_.push_back(Target{path, {}});
    // push_back may move the storage, so the iterator is taken anew.
    target = targets_.end() - 1;
  }
  // Must come before the move below, which empties the curve. The length never shrinks here:
  // replacing a curve that ends at 2 s with one that ends at 1 s leaves it at 2.
  length_ = std::max(length_, curve.lastTime());
  target->curves[static_cast<std::size_t>(property)] = std::move(curve);
}

// The length and wrap mode stay as they are.
void AnimationClip::ClearCurves() { targets_.clear(); }

// The pointer refers into the clip's own storage: adding a curve under a new path or clearing the
// curves may invalidate it, so don't keep it.
const AnimationCurve* AnimationClip::GetCurve(const std::string& path, AnimatedProperty property) const {
  auto target =
      std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.path == path; });
  if (target == targets_.end()) return nullptr;
  const auto& curve = target->curves[static_cast<std::size_t>(property)];
  return curve ? &*curve : nullptr;
}

void AnimationClip::Sample(GameObject& root, float time) const {
  for (const Target& target : targets_) {
    GameObject* object = FindByPath(root, target.path);
    if (object == nullptr) continue;
    Transform& transform = object->transform();
    Vector3 position = transform.localPosition();
    // Each vector is written back only if one of its curves exists, so a clip that only moves an
    // object doesn't rebuild its rotation from Euler angles.
    if (SampleVector(target.curves, AnimatedProperty::PositionX, time, position)) {
      transform.set_localPosition(position);
    }
    Vector3 angles = transform.localEulerAngles();
    if (SampleVector(target.curves, AnimatedProperty::EulerX, time, angles))
      transform.set_localEulerAngles(angles);
    Vector3 scale = transform.localScale();
    if (SampleVector(target.curves, AnimatedProperty::ScaleX, time, scale)) transform.set_localScale(scale);
    SampleColour(target.curves, *object, time);
  }
}

}  // namespace engine
