/*
 * Start chooses between the movie and the still material, and Play starts the movie with its
 * optional sound. The movie is not stored: Play and IsPlaying look it up through the renderer's
 * current material each time, so both cope with an object that has none.
 */
#include "scenery/movie_surface.hpp"

#include "engine/core/debug.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"

void MovieSurface::Describe(engine::TypeBuilder<MovieSurface, engine::MonoBehaviour>& type) {
  type.Name("MovieSurface")
      .Field("fallbackMaterial", &MovieSurface::fallbackMaterial)
      .Field("playOnStart", &MovieSurface::playOnStart)
      .Field("loopMovie", &MovieSurface::loopMovie)
      .Field("playAudio", &MovieSurface::playAudio)
      .Operation("Play", &MovieSurface::Play);
}

void MovieSurface::Start() {
  // Tested before Movie() is called, so low quality levels return without looking for a movie at
  // all.
  if (engine::QualitySettings::currentLevel() <= 1) {
    ShowFallback();
    return;
  }
  engine::MovieTexture* movie = Movie();
  if (movie == nullptr) {
    // A clip that failed to load has been reported by its loader; a picture
    // where a movie belongs is the scene's mistake.
    if (MainTexture() != nullptr) {
      engine::Debug::LogWarning(gameObject().name() + ": the material's main texture is not a movie");
    }
    ShowFallback();
    return;
  }
  // Looping is only ever switched on here; with loopMovie off, the movie keeps whatever setting it
  // has.
  if (loopMovie) movie->set_loop(true);
  if (playOnStart) Play();
}

void MovieSurface::Play() {
  engine::MovieTexture* movie = Movie();
  if (movie == nullptr) return;
  movie->Play();
  if (!playAudio) return;
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

bool MovieSurface::IsPlaying() {
  engine::MovieTexture* movie = Movie();
  return movie != nullptr && movie->isPlaying();
}

engine::Texture* MovieSurface::MainTexture() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return nullptr;
  return renderer->sharedMaterial()->mainTexture();
}

// dynamic_cast gives null for a null pointer as well as for another texture type, so one null test
// in the callers covers a missing renderer, material or texture and a plain picture.
engine::MovieTexture* MovieSurface::Movie() { return dynamic_cast<engine::MovieTexture*>(MainTexture()); }

void MovieSurface::ShowFallback() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) {
    engine::Debug::LogWarning(gameObject().name() + ": a movie surface without a renderer");
    return;
  }
  renderer->set_material(fallbackMaterial.get());
}
