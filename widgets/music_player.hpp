#pragma once
// Plays the scene's music in a loop on its object's audio source, at the saved music volume. On an object
// without an AudioSource it does nothing.

#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

class MusicPlayer : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<MusicPlayer, engine::MonoBehaviour>& type);

  static constexpr std::string_view volumeKey = "musicVolume";
  static constexpr float defaultVolume = 0.3f;

  // Reads the stored volume (defaultVolume when none) into musicVolume and returns it.
  static float LoadVolume();
  // Stores and keeps the volume and gives it at once to the source of every MusicPlayer in the scene.
  static void SetVolume(float v);

  void Awake() override;
  // Without a clip the source keeps what the scene gave it, apart from the volume.
  void Start() override;

  engine::Ref<engine::AudioClip> musicClip;

  static inline float musicVolume = 0.0f;
};
