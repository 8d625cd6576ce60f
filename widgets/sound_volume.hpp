#pragma once
// The saved effects volume. It is the listener volume, which scales everything heard (the music too), and
// it scales every one-shot sound of the pool on top of that pool play's own volume.

#include <string_view>

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"

class SoundVolume : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<SoundVolume, engine::MonoBehaviour>& type);

  static constexpr std::string_view volumeKey = "effectsVolume";
  static constexpr float defaultVolume = 1.0f;

  // Reads the stored volume (defaultVolume when none) into effectsVolume and returns it.
  static float LoadVolume();
  // Stores and keeps the volume, then applies it.
  static void SetVolume(float v);
  // Makes effectsVolume the listener volume, but only once a volume was loaded and while the scene has a
  // listener; otherwise the listener volume stays as it is.
  static void ApplyVolume();

  void Start() override;

  static inline float effectsVolume = 0.0f;
  static inline bool volumeLoaded = false;
};
