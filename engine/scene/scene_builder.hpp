#pragma once
// Builds the objects of a scene or prefab file into a container, without
// running any handler. A file:
//
//   {"objects": [
//     {"id": "camera", "name": "Main Camera", "active": true, "layer": 0, "parent": "rig",
//      "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Camera", "enabled": true, "fields": {"depth": 1}}]},
//     {"id": "car", "prefab": "prefabs/car.json", "parent": "cars", "transform": {...},
//      "overrides": {"body": {"active": false, "components": {"Car": {"mass": 2}}}}}
//   ]}
//
// Ids are unique in their file; the objects of a prefab instance are "car"
// (its root) and "car/<id in the prefab>". The transform is local to the
// parent; rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w].
// Child order is file order. Fields are read by the field's type (see
// field_codec.hpp); references resolve in the file that names them, so a
// prefab's own fields see the prefab's ids and its overrides see the
// instancing file's. A prefab file has one root, listed first. Every key is
// checked: a typo fails the load with a message naming the file, the object,
// the component and the field.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/container.hpp"

namespace engine {
class FieldContext;
}

namespace engine::detail {

class AssetStore;
struct SceneSite;

class SceneBuilder {
 public:
  SceneBuilder(AssetStore& assets, Container& target) : assets_(assets), target_(target) {}

  // The file's objects in build order. Throws SceneError.
  std::vector<GameObject*> BuildScene(const std::string& path);
  // The same for a prefab file; its root comes first.
  std::vector<GameObject*> BuildPrefab(const std::string& path);

 private:
  struct Scope;
  using json = nlohmann::json;

  // A file in three passes: its objects, their hierarchy, then their fields.
  GameObject* BuildFile(Scope& scope, bool isPrefab);
  GameObject& BuildObject(Scope& scope, const json& entry);
  GameObject& BuildPrefabInstance(Scope& scope, const json& entry, const SceneSite& site);
  GameObject& BuildPlainObject(const json& entry, const SceneSite& site);
  static void BuildHierarchy(const Scope& scope, const json& entries, const std::vector<GameObject*>& made,
                             bool isPrefab);
  static void ApplyComponentFields(GameObject& object, const json& entry, FieldContext& context,
                                   SceneSite site);
  static void ApplyOverrides(const Scope& scope, const json& entry, FieldContext& context,
                             const SceneSite& site);

  AssetStore& assets_;
  Container& target_;
  std::vector<GameObject*> order_;
};

}  // namespace engine::detail
