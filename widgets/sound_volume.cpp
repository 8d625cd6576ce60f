/*
 * Loads and stores the effects volume and passes it to the audio listener.
 */
#include "widgets/sound_volume.hpp"

#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/prefs/player_prefs.hpp"

using namespace engine;

void SoundVolume::Describe(TypeBuilder<SoundVolume, MonoBehaviour>& type) { type.Name("SoundVolume"); }

float SoundVolume::LoadVolume() {
  effectsVolume = PlayerPrefs::GetFloat(std::string(volumeKey), defaultVolume);
  volumeLoaded = true;
  return effectsVolume;
}

void SoundVolume::SetVolume(float v) {
  PlayerPrefs::SetFloat(std::string(volumeKey), v);
  effectsVolume = v;
  ApplyVolume();
}

void SoundVolume::ApplyVolume() {
  // Until a load has run, effectsVolume may not hold the stored value, so the listener is left
  // alone; Start therefore loads before it applies.
  if (!volumeLoaded || Object::FindObjectsOfType<AudioListener>().empty()) return;
  AudioListener::set_volume(effectsVolume);
}

void SoundVolume::Start() {
  LoadVolume();
  ApplyVolume();
}
