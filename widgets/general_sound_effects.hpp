#pragma once
// The shared player of one-shot sounds: clicks, popups, race events. One sits in every scene that plays
// such sounds; when it wakes it becomes the shared instance and builds that scene's ring of sources
// (AudioSourcePool). Callers go through the static Play / PlayAtVolume and never hold the player.

#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

class GeneralSoundEffects : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GeneralSoundEffects, engine::MonoBehaviour>& type);

  static constexpr std::string_view missingPlayerText =
      "No shared sound player is awake: the sound is not played";
  static constexpr std::string_view newSourceName = "Sound source";

  // The clip at the shared player's volume; without a live shared player it logs and plays nothing.
  static void Play(engine::AudioClip* clip);
  // The clip at the caller's volume (still scaled by the saved effects volume); same rule as Play.
  static void PlayAtVolume(engine::AudioClip* clip, float volume);
  // A new source on the caller's own object, holding the clip, not playing on awake, at volume 1, not
  // started. Throws NullReferenceError for a null target.
  static engine::AudioSource* AddSource(engine::GameObject* target, engine::AudioClip* clip);
  // AddSource on a new object of its own at the root of the current scene.
  static engine::AudioSource* NewSource(engine::AudioClip* clip);
  // The shared player, or null when none is alive.
  static GeneralSoundEffects* GetInstance();

  void PlayClip(engine::AudioClip* clip);
  void PlayClipAtVolume(engine::AudioClip* clip, float v);

  void Awake() override;

  int poolSize = 2;
  // Where the sounds come from; used only while rolloff is above 0.
  engine::Vector3 playPosition;
  float volume = 1.0f;
  float rolloff = 0.0f;

  // The last player that woke. A Ref, so a destroyed player (or one of an earlier engine) reads as none.
  static engine::Ref<GeneralSoundEffects> instance;
};
