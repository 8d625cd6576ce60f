#pragma once
// Everything loaded from the data files that lives for the whole run: parsed
// JSON documents, prefab templates and assets, each loaded once by path.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/data_source.hpp"
#include "engine/scene/container.hpp"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace engine::detail {

// A prefab file: its template objects, built once and never run, in the
// order the builder makes them, so a clone built the same way matches object
// for object.
class Prefab {
 public:
  explicit Prefab(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  GameObject& root() const { return *objects_.front(); }
  std::size_t IndexOf(const GameObject& object) const;
  Container& container() { return container_; }
  void SetObjects(std::vector<GameObject*> objects) { objects_ = std::move(objects); }

 private:
  std::string path_;
  Container container_{ContainerKind::Template};
  std::vector<GameObject*> objects_;
};

// Makes an asset from a data file's bytes; throws std::exception with a
// message for a file it cannot read.
using AssetLoader = std::function<std::unique_ptr<Object>(const std::string& bytes, const std::string& path)>;

class AssetStore {
 public:
  explicit AssetStore(DataSource& data) : data_(data) {}
  ~AssetStore();

  // Asset classes register how their files are read, by file extension
  // (".png"), once per run, under the class name that scene files use where
  // a field can hold an asset of any kind ({"asset": path, "type": name}).
  static void RegisterLoader(std::string name, std::type_index type, std::vector<std::string> extensions,
                             AssetLoader loader);
  static const std::vector<std::string>& ExtensionsOf(std::type_index type);
  static std::optional<std::type_index> FindKind(std::string_view name);

  // The parsed JSON of a data file; throws SceneError when it is missing or
  // not valid JSON.
  const nlohmann::json& Document(const std::string& path);
  Prefab& LoadPrefab(const std::string& path);
  // The prefab whose template the object is the root of, or null.
  Prefab* FindPrefab(const GameObject& root) const;
  // Throws SceneError when there is no such file or no loader for the class.
  Object& LoadAsset(const std::string& path, std::type_index type);
  // Null when no such file exists.
  Object* TryLoadAsset(const std::string& path, std::type_index type);
  // Data-file access; a path that is not a valid data path is a SceneError.
  bool Exists(const std::string& path) const;

 private:
  std::optional<std::string> Read(const std::string& path) const;

  DataSource& data_;
  std::map<std::string, nlohmann::json, std::less<>> documents_;
  std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
  std::set<std::string, std::less<>> prefabsBeingBuilt_;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> assets_;
};

}  // namespace engine::detail
