/*
 * Makes Animation known to the type registry and ties the asset type name AnimationClip to .json
 * files, whose bytes go to ReadAnimationClip; the loader's second argument is not used.
 */
#include "engine/animation/animation_types.hpp"

#include <typeindex>

#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_clip_file.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterAnimationTypes() {
  RegisterType<Animation>();
  detail::AssetStore::RegisterLoader(
      "AnimationClip", std::type_index(typeid(AnimationClip)), {".json"},
      [](const std::string& bytes, const std::string&) -> std::unique_ptr<Object> {
        return detail::ReadAnimationClip(bytes);
      });
}

}  // namespace engine
