/*
 * Keeps a list of playing movies and moves them all to the same game time once a frame.
 */
#include "engine/render/movie_world.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/render/movie_texture.hpp"

namespace engine::detail {

void MovieWorld::Join(MovieTexture& movie) {
  if (std::find(movies_.begin(), movies_.end(), &movie) == movies_.end()) movies_.emplace_back(&movie);
}

void MovieWorld::AfterLateUpdate() {
  // Done before the loop, which dereferences every entry; a movie that ends there stays listed
  // until the next pass.
  std::erase_if(movies_, [](const Ref<MovieTexture>& movie) { return !movie || !movie->isPlaying(); });
  const double now = Clock::Instance().now();
  for (const Ref<MovieTexture>& movie : movies_) movie->Advance(now);
}

}  // namespace engine::detail
