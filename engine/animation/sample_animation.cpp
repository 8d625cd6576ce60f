// GameObject::SampleAnimation belongs to the animation part of the engine.

#include "engine/animation/animation_clip.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

// The time wraps by the clip's own mode (Default and Once clamp to the clip).
void GameObject::SampleAnimation(AnimationClip& clip, float time) {
  clip.Sample(*this, static_cast<float>(detail::WrapTime(clip.wrapMode(), time, clip.length())));
}

}  // namespace engine
