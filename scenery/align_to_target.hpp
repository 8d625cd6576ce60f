#pragma once
// Keeps its object facing the way the scene's camera looks (forward parallel
// to the camera's view, up as close to world up as that allows), then adds
// the extra turns. The camera is the first one loaded when the component
// starts; a camera added later is not seen, and without one the object never
// moves. Enable and Disable answer messages by name; a message target must not
// also hold a ScalePulse, which answers the same names.

#include "engine/render/camera.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class AlignToTarget : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTraceText = "AlignToTarget: aligned to the camera";

  static void Describe(engine::TypeBuilder<AlignToTarget, engine::MonoBehaviour>& type);

  void Start() override;
  void LateUpdate() override;
  void Enable() { set_enabled(true); }
  void Disable() { set_enabled(false); }

  engine::Ref<engine::Camera> alignTarget;
  float extraPitch = 0.0f;
  float extraRoll = 0.0f;
  float extraYaw = 0.0f;
};
