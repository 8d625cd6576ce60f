#include "widgets/trigger_sound.hpp"

using namespace engine;

void TriggerSound::Describe(TypeBuilder<TriggerSound, MonoBehaviour>& type) {
  type.Name("TriggerSound")
      .Field("filter", &TriggerSound::filter)
      .Field("stopSource", &TriggerSound::stopSource);
}

void TriggerSound::OnTriggerEnter(Collider& other) {
  AudioSource* own = GetComponent<AudioSource>();
  if (own == nullptr) return;
  // A filter whose object was destroyed reads as unset, so every collider then plays the sound.
  if (filter && filter.get() != &other) return;
  own->Play();
  if (AudioSource* stop = stopSource.get()) stop->Stop();
}
