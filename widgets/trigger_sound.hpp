#pragma once
// Plays its object's audio source when a collider enters the object's trigger (only the filter collider,
// when one is set and still exists), and then stops another source. On an object without an AudioSource it
// does nothing.

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

class TriggerSound : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TriggerSound, engine::MonoBehaviour>& type);

  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::Collider> filter;
  engine::Ref<engine::AudioSource> stopSource;
};
