#pragma once
// Sits at the centre of its follow targets, looks at the look target with up
// toward the up target (world up without one), then adds the extra turns.
// Keeps nothing between frames. Without follow targets or a look target (or
// with one of them destroyed) it stays where it is, as it is.

#include <vector>

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

class GroupCameraRig : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GroupCameraRig, engine::MonoBehaviour>& type);

  void LateUpdate() override;

  std::vector<engine::Ref<engine::Transform>> followTargets;
  engine::Ref<engine::Transform> lookTarget;
  engine::Ref<engine::Transform> upTarget;
  float extraPitch = 0.0f;
  float extraRoll = 0.0f;
  float extraYaw = 0.0f;
};
