/*
 * Loads JSON documents, prefabs and assets by path and keeps each one, so a repeated request
 * returns the same object. Reads go through the data source, whose DataErrors become SceneErrors
 * that start with the path. Prefabs are built by a SceneBuilder working on this same store, while
 * assets are decoded by the loader registered for their type. The loader table is shared by the
 * whole process and must be filled before the assets that need it are requested.
 */
#include "engine/scene/asset_store.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/scene/scene_error.hpp"

namespace engine::detail {
namespace {

struct LoaderEntry {
  std::string name;
  std::vector<std::string> extensions;
  AssetLoader loader;
};

// Created on first use, so loaders can be registered even during static initialisation, whatever
// order the source files initialise in.
std::unordered_map<std::type_index, LoaderEntry>& Loaders() {
  static std::unordered_map<std::type_index, LoaderEntry> loaders;
  return loaders;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first: for a shorter text the subtraction would wrap around and substr
  // would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The parser's message without its exception-class tag.
std::string ParserMessage(const nlohmann::json::exception& error) {
  std::string message = error.what();
  // Turns "[json.exception.parse_error.101] parse error" into "parse error"; a message without
  // that prefix stays whole.
  if (const auto tag = message.find("] "); message.rfind("[json.exception", 0) == 0 && tag != std::string::npos) {
    message.erase(0, tag + 2);
  }
  return message;
}

}  // namespace

std::optional<std::string> AssetStore::Read(const std::string& path) const {
  try {
    return data_.Read(path);
  } catch (const DataError& error) {
    throw SceneError(path + ": " + error.what());
  }
}

bool AssetStore::Exists(const std::string& path) const {
  try {
    return data_.Exists(path);
  } catch (const DataError& error) {
    throw SceneError(path + ": " + error.what());
  }
}

// Compares addresses, not contents, so a clone of a template object is not found.
std::size_t Prefab::IndexOf(const GameObject& object) const {
  auto found = std::find(objects_.begin(), objects_.end(), &object);
  if (found == objects_.end()) throw std::logic_error("the object is not part of prefab " + path_);
  return static_cast<std::size_t>(found - objects_.begin());
}

// Templates go before the assets. The members' own destruction order would free assets_ first, as
// it is declared last.
AssetStore::~AssetStore() {
  prefabs_.clear();
  assets_.clear();
}

void AssetStore::RegisterLoader(std::string name, std::type_index type, std::vector<std::string> extensions,
                                AssetLoader loader) {
  Loaders()[type] = LoaderEntry{std::move(name), std::move(extensions), std::move(loader)};
}

std::optional<std::type_index> AssetStore::FindKind(std::string_view name) {
  for (const auto& [type, entry] : Loaders()) {
    if (entry.name == name) return type;
  }
  return std::nullopt;
}

const std::vector<std::string>& AssetStore::ExtensionsOf(std::type_index type) {
  static const std::vector<std::string> none;
  auto found = Loaders().find(type);
  return found == Loaders().end() ? none : found->second.extensions;
}

const nlohmann::json& AssetStore::Document(const std::string& path) {
  if (auto known = documents_.find(path); known != documents_.end()) return known->second;
  const std::optional<std::string> bytes = Read(path);
  if (!bytes) throw SceneError(path + ": no such file in the " + data_.Describe());
  try {
    // A failed parse stores nothing, so the next request reads the file again. The returned
    // reference stays valid as others are added, since map entries do not move.
    return documents_.emplace(path, nlohmann::json::parse(*bytes)).first->second;
  } catch (const nlohmann::json::exception& error) {
    throw SceneError(path + ": not valid JSON: " + ParserMessage(error));
  }
}

Prefab& AssetStore::LoadPrefab(const std::string& path) {
  if (auto known = prefabs_.find(path); known != prefabs_.end()) return *known->second;
  // If building A leads back to a request for A, A is not in prefabs_ yet but is in this set;
  // without the check the building would recurse without end.
  if (prefabsBeingBuilt_.count(path) != 0) throw SceneError(path + ": the prefab contains itself");
  prefabsBeingBuilt_.insert(path);
  auto prefab = std::make_unique<Prefab>(path);
  try {
    SceneBuilder builder(*this, prefab->container());
    prefab->SetObjects(builder.BuildPrefab(path));
  } catch (...) {
    // Without this, a later attempt at the same path would be reported as a prefab that contains
    // itself.
    prefabsBeingBuilt_.erase(path);
    throw;
  }
  prefabsBeingBuilt_.erase(path);
  return *prefabs_.emplace(path, std::move(prefab)).first->second;
}

Prefab* AssetStore::FindPrefab(const GameObject& root) const {
  for (const auto& [path, prefab] : prefabs_) {
    if (&prefab->root() == &root) return prefab.get();
  }
  return nullptr;
}

Object& AssetStore::LoadAsset(const std::string& path, std::type_index type) {
  if (auto known = assets_.find(path); known != assets_.end()) {
    Object& asset = *known->second;
    // The cache is keyed by path alone, so the kind is checked on each hit. The match is exact:
    // asking for a base class of the asset's class fails.
    if (std::type_index(typeid(asset)) != type) throw SceneError(path + ": the asset is of another kind");
    return asset;
  }
  auto entry = Loaders().find(type);
  if (entry == Loaders().end()) throw SceneError(path + ": no asset of this kind can be loaded");
  const auto& extensions = entry->second.extensions;
  // The comparison is case-sensitive: ".PNG" does not match ".png".
  if (std::none_of(extensions.begin(), extensions.end(), [&](const auto& end) { return EndsWith(path, end); })) {
    throw SceneError(path + ": not a file of this kind of asset");
  }
  const std::optional<std::string> bytes = Read(path);
  if (!bytes) throw SceneError(path + ": no such file in the " + data_.Describe());
  std::unique_ptr<Object> asset;
  try {
    asset = entry->second.loader(*bytes, path);
  } catch (const std::exception& error) {
    // Decoders that name the file they were given are not prefixed twice.
    const std::string reason = error.what();
    throw SceneError(reason.starts_with(path + ": ") ? reason : path + ": " + reason);
  }
  // For "art/ship.png" the slash is at 3 and the dot at 8, so 4 characters from position 4 give
  // "ship". Without a slash, npos + 1 wraps to 0 and the name starts at the beginning.
  asset->set_name(path.substr(path.find_last_of('/') + 1, path.find_last_of('.') - path.find_last_of('/') - 1));
  return *assets_.emplace(path, std::move(asset)).first->second;
}

// Only a missing file gives null; a wrong kind, a wrong extension or a failed decode still throws
// from LoadAsset.
Object* AssetStore::TryLoadAsset(const std::string& path, std::type_index type) {
  if (!Exists(path)) return nullptr;
  return &LoadAsset(path, type);
}

}  // namespace engine::detail
