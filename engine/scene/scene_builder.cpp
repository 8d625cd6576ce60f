/*
 * Turns the JSON of a scene or prefab file into game objects and appends them to one build-order
 * list. Each file goes through three passes: create the objects, link parents, then fill component
 * fields. A prefab instance runs all three passes for its own file while the outer file is still
 * in its first, so the outer file's settings and overrides land on a finished prefab and win.
 * Every problem with the file's contents is raised as a SceneError through a site that says where
 * it happened.
 */
#include "engine/scene/scene_builder.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_store.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_error.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_info.hpp"

namespace engine::detail {

using nlohmann::json;

// One file being built. Scopes live on the stack of the nested build calls and link outward, so
// the chain from any scope lists the files currently open.
struct SceneBuilder::Scope {
  std::string path;
  std::string where;  // the file, and where it is instanced, for messages
  const Scope* outer = nullptr;
  // Holds this file's own ids and, under a prefix, those of the prefab instances in it: "car" and
  // "car/body". The transparent comparator allows lookup by string_view.
  std::map<std::string, GameObject*, std::less<>> ids;
};

// Which object, component and field a message is about.
struct SceneSite {
  // A reference, not a copy: the scope whose text it names must outlive the site.
  const std::string& where;
  std::string object;
  std::string component;

  // Empty parts are left out. With all of them set the text reads like: prefabs/car.json (instance
  // 'car' in main.json): object 'body', component Car: no field named 'mas'.
  [[noreturn]] void Fail(const std::string& message) const {
    std::string text = where;
    if (!object.empty()) text += ": object '" + object + "'";
    if (!component.empty()) text += ", component " + component;
    throw SceneError(text + ": " + message);
  }
};

namespace {

// Resolves the references met while fields are decoded. It sees a single file's id map, which is
// why a prefab's fields cannot name objects of the file that instances it.
class ScopeContext final : public FieldContext {
 public:
  ScopeContext(AssetStore& assets, const std::map<std::string, GameObject*, std::less<>>& ids)
      : assets_(assets), ids_(ids) {}

  GameObject& FindObject(std::string_view id) override {
    auto found = ids_.find(id);
    if (found == ids_.end()) Fail("no object with id '" + std::string(id) + "' in this file");
    return *found->second;
  }
  Object& LoadAsset(std::string_view path, std::type_index type) override {
    // The store's SceneError knows nothing of the field being read, so its text is passed on
    // through the context's own Fail, as for an unknown id.
    try {
      return assets_.LoadAsset(std::string(path), type);
    } catch (const SceneError& error) {
      Fail(error.what());
    }
  }
  GameObject& LoadPrefab(std::string_view path) override {
    try {
      return assets_.LoadPrefab(std::string(path)).root();
    } catch (const SceneError& error) {
      Fail(error.what());
    }
  }

 private:
  AssetStore& assets_;
  const std::map<std::string, GameObject*, std::less<>>& ids_;
};

// Rejects a non-object value and any key outside the allowed set. It does not demand that allowed
// keys be present; callers test for the required ones themselves.
void CheckKeys(const json& value, const std::set<std::string>& allowed, const SceneSite& site,
               const char* what) {
  if (!value.is_object()) site.Fail(std::string(what) + " must be a JSON object");
  for (const auto& [key, item] : value.items()) {
    if (allowed.count(key) == 0) site.Fail(std::string("unknown key '") + key + "' in " + what);
  }
}

// Transform values hold no references.
class ValueContext final : public FieldContext {
 public:
  GameObject& FindObject(std::string_view) override { Fail("a transform holds no references"); }
  Object& LoadAsset(std::string_view, std::type_index) override { Fail("a transform holds no references"); }
  GameObject& LoadPrefab(std::string_view) override { Fail("a transform holds no references"); }
};

template <class T>
T ReadValue(const json& value, FieldContext& context, const char* name) {
  // Names the field to the context for as long as the value is being decoded.
  FieldContext::Scope scope(context, name);
  T read{};
  FieldCodec<T>::Apply(read, value, context);
  return read;
}

std::string ReadString(const json& value, const SceneSite& site, const char* key) {
  if (!value.is_string()) site.Fail(std::string("\"") + key + "\" must be a string");
  return value.get<std::string>();
}

// The own flag, layer, name and local transform an entry or an override sets.
void ApplyObjectSettings(GameObject& object, const json& entry, const SceneSite& site) {
  // Only keys present in the entry change anything, so an override that sets just "active" leaves
  // the name, layer and transform as the prefab had them.
  if (auto name = entry.find("name"); name != entry.end()) object.set_name(ReadString(*name, site, "name"));
  if (auto active = entry.find("active"); active != entry.end()) {
    if (!active->is_boolean()) site.Fail("\"active\" must be true or false");
    object.set_active(active->get<bool>());
  }
  if (auto layer = entry.find("layer"); layer != entry.end()) {
    // The range is tested on the wide value before narrowing to int; otherwise 4294967296 could
    // wrap to 0 and pass as a valid layer. The type test must come first, as get would throw the
    // JSON library's own exception on a string.
    if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31) {
      site.Fail("\"layer\" must be an integer from 0 to 31");
    }
    object.set_layer(layer->get<int>());
  }
  auto transformEntry = entry.find("transform");
  if (transformEntry == entry.end()) return;
  CheckKeys(*transformEntry, {"position", "rotation", "scale"}, site, "\"transform\"");
  try {
    ValueContext context;
    Transform& transform = object.transform();
    // Position, rotation and scale are independent: a missing one keeps the value the transform
    // already has.
    if (auto position = transformEntry->find("position"); position != transformEntry->end()) {
      transform.set_localPosition(ReadValue<Vector3>(*position, context, "transform.position"));
    }
    if (auto rotation = transformEntry->find("rotation"); rotation != transformEntry->end()) {
      transform.set_localRotation(ReadValue<Quaternion>(*rotation, context, "transform.rotation"));
    }
    if (auto scale = transformEntry->find("scale"); scale != transformEntry->end()) {
      transform.set_localScale(ReadValue<Vector3>(*scale, context, "transform.scale"));
    }
  } catch (const FieldError& error) {
    site.Fail(error.what());
  }
}

// The type passed in must be the component's own, since its field entries write straight into the
// component. Fields not mentioned keep their current values. The JSON library iterates keys in
// sorted order, so fields are not applied in the order they were written.
void ApplyFields(Component& component, const TypeInfo& type, const json& fields, FieldContext& context,
                 const SceneSite& site) {
  if (!fields.is_object()) site.Fail("\"fields\" must be a JSON object");
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* field = type.FindField(name);
    if (field == nullptr) site.Fail("no field named '" + name + "'");
    try {
      FieldContext::Scope scope(context, name);
      field->apply(component, value, context);
    } catch (const FieldError& error) {
      site.Fail(error.what());
    }
  }
}

}  // namespace

std::vector<GameObject*> SceneBuilder::BuildScene(const std::string& path) {
  // A scene is the outermost scope, so it has no outer link and its plain path serves for
  // messages. The builder collects into order_ without clearing it, so one builder serves one
  // build.
  Scope scope{path, path, nullptr, {}};
  BuildFile(scope, false);
  return order_;
}

std::vector<GameObject*> SceneBuilder::BuildPrefab(const std::string& path) {
  Scope scope{path, path, nullptr, {}};
  // The root comes first in the result because the first entry is built first; if that entry is
  // itself a prefab instance, its own root is the first object pushed.
  BuildFile(scope, true);
  return order_;
}

// Returns the object of the first entry, which for a prefab is its root. Null is possible only for
// a scene with an empty list, as an empty prefab is refused.
GameObject* SceneBuilder::BuildFile(Scope& scope, bool isPrefab) {
  const json& document = assets_.Document(scope.path);
  const SceneSite fileSite{scope.where, {}, {}};
  CheckKeys(document, {"objects"}, fileSite, "the file");
  auto entries = document.find("objects");
  if (entries == document.end() || !entries->is_array()) fileSite.Fail("expected {\"objects\": [...]}");
  if (isPrefab && entries->empty()) fileSite.Fail("a prefab needs a root object");

  // First every object is made, so references and parents may point forward.
  std::vector<GameObject*> made;
  // Keeps made parallel to the entries: made[i] belongs to entry i, which both later passes rely
  // on. For a prefab instance it is the instance's root.
  for (const json& entry : *entries) made.push_back(&BuildObject(scope, entry));
  // Then the hierarchy, in file order, which is child order.
  BuildHierarchy(scope, *entries, made, isPrefab);
  // Last the fields, once every object of the file exists.
  ScopeContext context(assets_, scope.ids);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const json& entry = (*entries)[i];
    // The id can be read without a check here, because the first pass has already refused entries
    // without a non-empty string id.
    const SceneSite site{scope.where, entry.at("id").get<std::string>(), {}};
    ApplyComponentFields(*made[i], entry, context, site);
    ApplyOverrides(scope, entry, context, site);
  }
  return made.empty() ? nullptr : made.front();
}

GameObject& SceneBuilder::BuildObject(Scope& scope, const json& entry) {
  SceneSite site{scope.where, {}, {}};
  if (!entry.is_object()) site.Fail("every entry of \"objects\" must be a JSON object");
  auto id = entry.find("id");
  if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
    site.Fail("every object needs a non-empty string \"id\"");
  }
  site.object = id->get<std::string>();
  // The slash is reserved for objects inside instances. If a plain id could be "car/body", it
  // might clash with the body of an instance called "car".
  if (site.object.find('/') != std::string::npos) site.Fail("an id cannot contain '/'");
  if (scope.ids.count(site.object) != 0) site.Fail("the id is used twice");

  GameObject& object =
      entry.contains("prefab") ? BuildPrefabInstance(scope, entry, site) : BuildPlainObject(entry, site);
  // Registered only once built, so the duplicate test above sees just the earlier entries.
  scope.ids[site.object] = &object;
  // Runs after the instance is complete, so an instancing entry's name, layer or transform
  // replaces what the prefab file gave its root.
  ApplyObjectSettings(object, entry, site);
  return object;
}

GameObject& SceneBuilder::BuildPrefabInstance(Scope& scope, const json& entry, const SceneSite& site) {
  CheckKeys(entry, {"id", "prefab", "name", "active", "layer", "parent", "transform", "overrides"}, site,
            "a prefab instance");
  const std::string prefabPath = ReadString(entry.at("prefab"), site, "prefab");
  // Walks from the current file outward and compares paths. If a.json instances b.json and b.json
  // instances a.json, the second a.json is found two links out and refused before the recursion
  // can run on.
  for (const Scope* outer = &scope; outer != nullptr; outer = outer->outer) {
    if (outer->path == prefabPath) site.Fail("the prefab " + prefabPath + " contains itself");
  }
  Scope inner{
      prefabPath, prefabPath + " (instance '" + site.object + "' in " + scope.where + ")", &scope, {}};
  GameObject* root = BuildFile(inner, true);
  // Copies the inner ids one level up with the instance's id in front. Nesting adds a prefix per
  // level, giving "car/wheel/hub". The prefab's root ends up under two ids: "car", and "car/" plus
  // its id in the prefab.
  for (const auto& [innerId, innerObject] : inner.ids) scope.ids[site.object + "/" + innerId] = innerObject;
  return *root;
}

// Creates the object and attaches its components in file order, but leaves their "fields" alone:
// those may refer to objects that do not exist yet.
GameObject& SceneBuilder::BuildPlainObject(const json& entry, const SceneSite& site) {
  CheckKeys(entry, {"id", "name", "active", "layer", "parent", "transform", "components"}, site, "an object");
  GameObject& object = target_.CreateObject(site.object);
  order_.push_back(&object);
  auto components = entry.find("components");
  if (components == entry.end()) return object;
  if (!components->is_array()) site.Fail("\"components\" must be an array");
  for (const json& componentEntry : *components) {
    CheckKeys(componentEntry, {"type", "enabled", "fields"}, site, "a component");
    auto typeName = componentEntry.find("type");
    if (typeName == componentEntry.end()) site.Fail("every component needs a \"type\"");
    const std::string name = ReadString(*typeName, site, "type");
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (type == nullptr) site.Fail("unknown component type '" + name + "'");
    // The Transform is already there as the first component, and a second would also upset the
    // index offset used when fields are applied.
    if (name == "Transform") site.Fail("every object has its Transform; set \"transform\" instead");
    if (!type->CanCreate()) site.Fail("component type " + name + " cannot be created");
    Component* component = object.AddComponent(*type);
    if (auto enabled = componentEntry.find("enabled"); enabled != componentEntry.end()) {
      // Only Behaviours can be switched off, so the key is an error on any other component, even
      // when it says true.
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (behaviour == nullptr) site.Fail("component " + name + " has no \"enabled\" flag");
      if (!enabled->is_boolean()) site.Fail("\"enabled\" must be true or false");
      behaviour->set_enabled(enabled->get<bool>());
    }
  }
  return object;
}

void SceneBuilder::BuildHierarchy(const Scope& scope, const json& entries,
                                  const std::vector<GameObject*>& made, bool isPrefab) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const json& entry = entries[i];
    const SceneSite site{scope.where, entry.at("id").get<std::string>(), {}};
    auto parent = entry.find("parent");
    if (parent == entry.end()) {
      // In a prefab, every entry but the first must name a parent; a scene may have any number of
      // roots.
      if (isPrefab && i != 0)
        site.Fail("a prefab has one root, listed first: this object needs a \"parent\"");
      continue;
    }
    // The root's place in the hierarchy belongs to the instancing entry, whose "parent" is handled
    // in the outer file's own pass.
    if (isPrefab && i == 0) site.Fail("a prefab's first object is its root and has no parent");
    const std::string parentId = ReadString(*parent, site, "parent");
    auto found = scope.ids.find(parentId);
    if (found == scope.ids.end()) site.Fail("no parent with id '" + parentId + "' in this file");
    Transform& parentTransform = found->second->transform();
    // Refuses an object as its own parent, or a parent already below it. If a names b and b names
    // a, the first link puts a under b; at the second, a is found to be a child of b.
    if (&parentTransform == &made[i]->transform() || parentTransform.IsChildOf(made[i]->transform())) {
      site.Fail("the parents form a loop");
    }
    // The local transform was set in the first pass and is meant relative to this parent.
    made[i]->transform().SetParent(&parentTransform, false);
  }
}

// The site is taken by value because the component name in it changes with each turn. A prefab
// instance's entry has no "components" key and returns at once.
void SceneBuilder::ApplyComponentFields(GameObject& object, const json& entry, FieldContext& context,
                                        SceneSite site) {
  auto components = entry.find("components");
  if (components == entry.end()) return;
  const auto& attached = object.components();
  for (std::size_t c = 0; c < components->size(); ++c) {
    const json& componentEntry = (*components)[c];
    // Entry 0 of the file is component 1 of the object. This holds because the first pass added
    // exactly one component per entry, in the same order.
    Component& component = *attached[c + 1];  // after the Transform
    const TypeInfo& type = TypeRegistry::Instance().Of(component);
    site.component = type.name();
    if (auto fields = componentEntry.find("fields"); fields != componentEntry.end()) {
      ApplyFields(component, type, *fields, context, site);
    }
  }
}

// Keys are ids as the prefab's file knows them, including nested ones: "wheel/hub" under the
// instance "car" finds "car/wheel/hub". References in the values resolve in the instancing file,
// whose context is passed in.
void SceneBuilder::ApplyOverrides(const Scope& scope, const json& entry, FieldContext& context,
                                  const SceneSite& site) {
  auto overrides = entry.find("overrides");
  if (overrides == entry.end()) return;
  if (!overrides->is_object()) site.Fail("\"overrides\" must map object ids of the prefab to settings");
  for (const auto& [innerId, settings] : overrides->items()) {
    auto target = scope.ids.find(site.object + "/" + innerId);
    if (target == scope.ids.end()) site.Fail("the prefab has no object with id '" + innerId + "'");
    SceneSite innerSite{scope.where, site.object + "/" + innerId, {}};
    // There is no "parent" here, so an override can change an object's settings but not move it
    // within the prefab.
    CheckKeys(settings, {"name", "active", "layer", "transform", "components"}, innerSite, "an override");
    ApplyObjectSettings(*target->second, settings, innerSite);
    auto components = settings.find("components");
    if (components == settings.end()) continue;
    if (!components->is_object()) innerSite.Fail("\"components\" of an override maps type names to fields");
    for (const auto& [typeName, fields] : components->items()) {
      innerSite.component = typeName;
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      if (type == nullptr) innerSite.Fail("unknown component type");
      // Overrides reach only components the prefab already has, one per type name; they never add
      // any.
      Component* component = target->second->GetComponent(*type);
      if (component == nullptr) innerSite.Fail("the object has no such component");
      // Fields are looked up in the type of the component actually found, not in the type the key
      // named.
      ApplyFields(*component, TypeRegistry::Instance().Of(*component), fields, context, innerSite);
    }
  }
}

}  // namespace engine::detail
