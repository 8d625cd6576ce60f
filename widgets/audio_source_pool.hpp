#pragma once
// A small ring of audio sources for one-shot sounds, each on a plain object of its own in the scene that
// built it. Every play takes the next source of the ring, whether or not it still plays, so with n sources
// a sound started while n others play cuts off the oldest. Only the statics last for the whole run: the
// objects belong to their scene, and the shared sound player that wakes in each scene builds that scene's
// ring. The ring holds its objects by Ref, so a ring whose objects a scene load (or a new engine) removed
// reads as dead sources, never as dangling pointers.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

class AudioSourcePool {
 public:
  AudioSourcePool() = delete;

  static constexpr std::string_view objectName = "Pooled sound source";
  static constexpr std::string_view missingPoolText = "The sound pool has no source to play this sound on";

  // Builds n sources with the engine's default settings in the current scene. The arrays of an earlier
  // ring are dropped; its objects are not destroyed.
  static void Init(int n);
  // Plays the clip on the next source: moved to the position when rolloff is above 0, stopped, given the
  // clip, volume x the saved effects volume (read now) and the rolloff, and started. Returns that source.
  // Without a ring, with an empty one or when the next source no longer exists, logs missingPoolText and
  // returns null; a dead source still passes its turn on, so the live ones of the ring go on playing.
  static engine::AudioSource* Play(engine::AudioClip* clip, engine::Vector3 position, float volume,
                                   float rolloff);
  // Destroys the ring's objects; every later play logs and returns null until Init runs again.
  static void DestroyAll();

  // The n given to the last Init.
  static inline int size = 0;
  // The index of the source the next play takes.
  static inline int next = 0;
  // Unset (no ring) before the first Init and after DestroyAll.
  static inline std::optional<std::vector<engine::Ref<engine::GameObject>>> objects;
  // sources[i] is the AudioSource on objects[i].
  static inline std::vector<engine::Ref<engine::AudioSource>> sources;
};
