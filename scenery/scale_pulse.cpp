/*
 * Start records the local scale once and Update rebuilds every axis from that record, not from the
 * current scale, so the pulse does not build up from frame to frame. The wave reads the engine's
 * clock instead of a counter of its own, so after a spell disabled it continues at the clock's
 * present point.
 */
#include "scenery/scale_pulse.hpp"

#include <cmath>

#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Vector3;

namespace {

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

void ScalePulse::Describe(engine::TypeBuilder<ScalePulse, engine::MonoBehaviour>& type) {
  type.Name("ScalePulse")
      .Field("pulseFrequency", &ScalePulse::pulseFrequency)
      .Field("pulseAmplitude", &ScalePulse::pulseAmplitude)
      .Field("pulsePhase", &ScalePulse::pulsePhase)
      .Operation("Enable", &ScalePulse::Enable)
      .Operation("Disable", &ScalePulse::Disable);
}

void ScalePulse::Start() { baseScale = transform().localScale(); }

void ScalePulse::Update() {
  engine::Debug::LogTrace(kTraceText);
  // Each axis reads the scale afresh, as another writer between the axes would see it.
  for (int axis = 0; axis < 3; ++axis) {
    const float value = Wave(Axis(baseScale, axis), Axis(pulseFrequency, axis), Axis(pulseAmplitude, axis),
                             Axis(pulsePhase, axis));
    Vector3 scale = transform().localScale();
    Axis(scale, axis) = value;
    transform().set_localScale(scale);
  }
}

float ScalePulse::Wave(float base, float frequency, float amplitude, float phase) {
  if (amplitude == 0.0f) return base;
  const double now = engine::Time::time();
  // Frequency is in radians per second and phase in seconds: at time 1, frequency 2 and phase 0.5
  // give sin(3), about 0.14, so base 1 with amplitude 0.5 becomes about 1.07.
  return static_cast<float>(double{base} + std::sin((now + phase) * frequency) * amplitude);
}
