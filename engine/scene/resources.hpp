#pragma once
// Assets and prefabs loaded by name from the data files' resources/ folder:
// Resources::Load<Texture2D>("flags/fr") reads resources/flags/fr.png (or
// another extension of that asset class); GameObject and component classes
// load the prefab resources/<name>.json. Each loads once per run; a name
// with no file gives null, and a damaged file gives null with an error logged.
//
// FindObjectsOfTypeAll<T>() is every engine object of type T that exists and
// is not destroyed, wherever it lives: scene objects and components, active
// or not, the objects kept across loads, prefab templates, and assets
// (textures, meshes, audio clips, skins, the font's pages), whether or not
// the current scene uses them. They come in the order of the engine's object
// table, which is not creation order.

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/object_table.hpp"

namespace engine {

class Resources {
 public:
  template <class T>
  static T* Load(std::string_view name) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadPrefab(name);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      GameObject* root = LoadPrefab(name);
      return root != nullptr ? root->GetComponent<T>() : nullptr;
    } else {
      return dynamic_cast<T*>(LoadAsset(name, std::type_index(typeid(T))));
    }
  }

  // Every loaded object of type T, assets and templates included (see above).
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> found;
    for (Object* object : detail::ObjectTable::Instance().LiveObjects()) {
      if (object->IsDestroyed()) continue;
      if (T* typed = dynamic_cast<T*>(object)) found.push_back(typed);
    }
    return found;
  }

 private:
  static GameObject* LoadPrefab(std::string_view name);
  static Object* LoadAsset(std::string_view name, std::type_index type);
};

}  // namespace engine
