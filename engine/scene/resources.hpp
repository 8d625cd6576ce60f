#pragma once
// Assets and prefabs loaded by name from the data files' resources/ folder:
// Resources::Load<Texture2D>("flags/fr") reads resources/flags/fr.png (or
// another extension of that asset class); GameObject and component classes
// load the prefab resources/<name>.json. Each loads once per run; a name
// with no file gives null, and a damaged file gives null with an error logged.

#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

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

 private:
  static GameObject* LoadPrefab(std::string_view name);
  static Object* LoadAsset(std::string_view name, std::type_index type);
};

}  // namespace engine
