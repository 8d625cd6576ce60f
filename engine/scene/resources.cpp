/*
 * Turns resource names into paths under resources/ and asks the asset store for them, converting a
 * SceneError into a logged error and null.
 */
#include "engine/scene/resources.hpp"

#include "engine/core/debug.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_error.hpp"

namespace engine {
namespace {

std::string ResourcePath(std::string_view name, std::string_view extension) {
  return "resources/" + std::string(name) + std::string(extension);
}

}  // namespace

GameObject* Resources::LoadPrefab(std::string_view name) {
  detail::AssetStore& assets = detail::Engine::Current().assets();
  const std::string path = ResourcePath(name, ".json");
  // Asking first keeps a missing prefab silent; only one that exists and fails to load is logged.
  if (!assets.Exists(path)) return nullptr;
  try {
    return &assets.LoadPrefab(path).root();
  } catch (const SceneError& error) {
    Debug::LogError(error.what());
    return nullptr;
  }
}

Object* Resources::LoadAsset(std::string_view name, std::type_index type) {
  detail::AssetStore& assets = detail::Engine::Current().assets();
  // The first extension that yields an asset wins. A damaged file ends the search instead of
  // letting a later extension answer for it.
  for (const std::string& extension : detail::AssetStore::ExtensionsOf(type)) {
    try {
      if (Object* asset = assets.TryLoadAsset(ResourcePath(name, extension), type)) return asset;
    } catch (const SceneError& error) {
      Debug::LogError(error.what());
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace engine
