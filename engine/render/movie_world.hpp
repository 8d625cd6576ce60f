#pragma once
// Advances the playing movie textures once a frame, in the order they began
// to play: after LateUpdate and the animations, before rendering, so the
// drawn frame shows the movie's frame at the frame's game time. It runs in
// headless runs too, where there is no renderer.

#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class MovieTexture;
}

namespace engine::detail {

inline constexpr int kMovieOrder = kRenderOrder - 40;

class MovieWorld final : public Subsystem {
 public:
  int order() const override { return kMovieOrder; }
  void AfterLateUpdate() override;

  // Until it stops or is destroyed; joining twice counts once.
  void Join(MovieTexture& movie);

 private:
  std::vector<Ref<MovieTexture>> movies_;
};

}  // namespace engine::detail
