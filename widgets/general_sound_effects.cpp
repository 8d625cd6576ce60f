/*
 * Routes one-shot sounds from static calls to the shared player, which adds its own position,
 * volume and rolloff and hands the clip to AudioSourcePool. Awake must run first, since it sets
 * the instance and builds the ring that those plays use. AddSource and NewSource stay outside the
 * ring: the source they make goes to the caller.
 */
#include "widgets/general_sound_effects.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "widgets/audio_source_pool.hpp"

using namespace engine;

Ref<GeneralSoundEffects> GeneralSoundEffects::instance;

void GeneralSoundEffects::Describe(TypeBuilder<GeneralSoundEffects, MonoBehaviour>& type) {
  type.Name("GeneralSoundEffects")
      .Field("poolSize", &GeneralSoundEffects::poolSize)
      .Field("playPosition", &GeneralSoundEffects::playPosition)
      .Field("volume", &GeneralSoundEffects::volume)
      .Field("rolloff", &GeneralSoundEffects::rolloff);
}

void GeneralSoundEffects::Play(AudioClip* clip) {
  GeneralSoundEffects* player = GetInstance();
  if (player == nullptr) {
    Debug::LogWarning(missingPlayerText);
    return;
  }
  player->PlayClip(clip);
}

void GeneralSoundEffects::PlayAtVolume(AudioClip* clip, float volume) {
  GeneralSoundEffects* player = GetInstance();
  if (player == nullptr) {
    Debug::LogWarning(missingPlayerText);
    return;
  }
  player->PlayClipAtVolume(clip, volume);
}

AudioSource* GeneralSoundEffects::AddSource(GameObject* target, AudioClip* clip) {
  if (target == nullptr) throw NullReferenceError("a sound source needs an object to sit on");
  AudioSource* source = target->AddComponent<AudioSource>();
  source->set_clip(clip);
  source->set_playOnAwake(false);
  source->set_volume(1.0f);
  return source;
}

AudioSource* GeneralSoundEffects::NewSource(AudioClip* clip) {
  return AddSource(GameObject::Create(std::string(newSourceName)), clip);
}

GeneralSoundEffects* GeneralSoundEffects::GetInstance() { return instance.get(); }

void GeneralSoundEffects::PlayClip(AudioClip* clip) {
  // The pool multiplies in the saved effects volume: 0.5 here with 0.4 saved plays at 0.2.
  AudioSourcePool::Play(clip, playPosition, volume, rolloff);
}

void GeneralSoundEffects::PlayClipAtVolume(AudioClip* clip, float v) {
  AudioSourcePool::Play(clip, playPosition, v, rolloff);
}

// A player that wakes later takes over as the instance and replaces the ring, whose size and turn
// are shared statics.
void GeneralSoundEffects::Awake() {
  instance = this;
  AudioSourcePool::Init(poolSize);
}
