#pragma once
// Advances the playing Animation components once a frame, in the order they
// started taking part in the scene: after LateUpdate and the physics hooks,
// before rendering.

#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class Animation;
}

namespace engine::detail {

inline constexpr int kAnimationOrder = kRenderOrder - 50;

class AnimationWorld final : public Subsystem {
 public:
  int order() const override { return kAnimationOrder; }
  void AfterLateUpdate() override;

  void Join(Animation& animation);
  void Leave(Animation& animation);

 private:
  std::vector<Ref<Animation>> animations_;
};

}  // namespace engine::detail
