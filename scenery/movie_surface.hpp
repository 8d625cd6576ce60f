#pragma once
// Plays the movie on its object's material, or, at the two lowest quality
// levels, shows a still material instead and never touches the movie. It
// acts once, at start-up: it does not stop the movie or put the movie
// material back later. A material whose main texture is no movie (a clip
// that failed to load, or a picture) also gets the still.

#include "engine/audio/audio_source.hpp"
#include "engine/render/material.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class MovieSurface : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<MovieSurface, engine::MonoBehaviour>& type);

  void Start() override;
  // Starts the movie, and the object's audio source when playAudio is set.
  void Play();
  bool IsPlaying();

  engine::Ref<engine::Material> fallbackMaterial;
  bool playOnStart = false;
  bool loopMovie = false;
  bool playAudio = false;

 private:
  engine::Texture* MainTexture();
  engine::MovieTexture* Movie();
  void ShowFallback();
};
