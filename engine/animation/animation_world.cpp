/*
 * Holds the joined animations in order and gives each live one the same clock reading every frame.
 */
#include "engine/animation/animation_world.hpp"

#include <algorithm>

#include "engine/animation/animation.hpp"
#include "engine/core/time.hpp"

namespace engine::detail {

void AnimationWorld::Join(Animation& animation) {
  if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end()) {
    animations_.emplace_back(&animation);
  }
}

void AnimationWorld::Leave(Animation& animation) {
  animations_.erase(std::remove(animations_.begin(), animations_.end(), &animation), animations_.end());
}

void AnimationWorld::AfterLateUpdate() {
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(), [](const auto& a) { return !a; }),
                    animations_.end());
  const double now = Clock::Instance().now();
  // Indexing with the size read again on each pass stays valid if Advance makes an animation join
  // and the vector reallocates; the null test covers a reference that dies during the loop.
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    if (Animation* animation = animations_[i].get()) animation->Advance(now);
  }
}

}  // namespace engine::detail
