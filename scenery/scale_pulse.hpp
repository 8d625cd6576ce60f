#pragma once
// Swells and shrinks its object's local scale on a sine wave per axis about
// the scale it had at start-up. An axis with amplitude 0 is put back to its
// start-up value every frame, so nothing else can change it while the
// component is enabled. Enable and Disable answer messages by name; a message
// target must not also hold an AlignToTarget, which answers the same names.

#include "engine/math/vector3.hpp"
#include "engine/scene/mono_behaviour.hpp"

class ScalePulse : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTraceText = "ScalePulse: scale updated";

  static void Describe(engine::TypeBuilder<ScalePulse, engine::MonoBehaviour>& type);

  void Start() override;
  void Update() override;
  void Enable() { set_enabled(true); }
  void Disable() { set_enabled(false); }

  // base when amplitude is exactly 0, else base + sin((now + phase) * frequency) * amplitude,
  // with now the engine's time in seconds.
  static float Wave(float base, float frequency, float amplitude, float phase);

  engine::Vector3 baseScale;
  engine::Vector3 pulseFrequency = engine::Vector3::one();
  engine::Vector3 pulseAmplitude;
  engine::Vector3 pulsePhase;
};
