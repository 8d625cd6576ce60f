/*
 * Ties each engine object to a slot of the object table and implements destruction, prefab
 * instantiation and the search for live objects. The constructors take the slot and the destructor
 * returns it, so a Ref can tell that its target has gone. Destruction sets the flag before the
 * engine is asked to free the object, so Refs test false even while the memory still exists.
 * Instantiation builds into a container of its own and commits it to the scene as the last step.
 */
#include "engine/scene/object.hpp"

#include "engine/core/debug.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

// Gives null for a null pointer and for objects that are neither game objects nor components, such
// as assets.
GameObject* OwningObject(Object* object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject;
  if (auto* component = dynamic_cast<Component*>(object)) return &component->gameObject();
  return nullptr;
}

}  // namespace

Object::Object() : id_(detail::ObjectTable::Instance().Add(this)) {}

Object::Object(std::string name) : name_(std::move(name)), id_(detail::ObjectTable::Instance().Add(this)) {}

Object::~Object() { detail::ObjectTable::Instance().Remove(id_); }

void Object::MarkDestroyed() { destroyed_ = true; }

void Object::Destroy(Object* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  object->MarkDestroyed();
  detail::Engine::Current().ScheduleFree(*object);
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  // An object already marked by Destroy is still freed here, but its marking does not run twice.
  if (!object->IsDestroyed()) object->MarkDestroyed();
  detail::Engine::Current().FreeNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* gameObject = OwningObject(object);
  if (gameObject == nullptr || gameObject->IsDestroyed()) return;
  if (!gameObject->container().live()) {
    Debug::LogError("DontDestroyOnLoad: '" + gameObject->name() + "' is not a scene object");
    return;
  }
  Transform& transform = gameObject->transform();
  // The parent stays behind in the old container, so the link to it is cut before the subtree
  // moves.
  transform.SetParent(nullptr, true);
  gameObject->container().MoveSubtree(transform, detail::Engine::Current().persistent());
}

Object* Object::InstantiateObject(Object* original, const Vector3* position, const Quaternion* rotation) {
  GameObject* source = OwningObject(original);
  // The source test comes first because it also covers a null original, which the second test
  // would dereference.
  if (source == nullptr || original->IsDestroyed()) {
    Debug::LogError("Instantiate: the original does not exist");
    return nullptr;
  }
  detail::Engine& engine = detail::Engine::Current();
  detail::Prefab* prefab = engine.assets().FindPrefab(*source);
  if (prefab == nullptr) {
    Debug::LogError("Instantiate: '" + source->name() + "' is not the root of a prefab");
    return nullptr;
  }
  try {
    // If the build throws, the commit is never reached and the scene stays as it was.
    detail::Container built(detail::ContainerKind::Building);
    detail::SceneBuilder builder(engine.assets(), built);
    const std::vector<GameObject*> clones = builder.BuildPrefab(prefab->path());
    GameObject& root = *clones.front();
    if (position != nullptr) root.transform().set_localPosition(*position);
    // The root has no parent yet, so its local pose is also its world pose.
    if (rotation != nullptr) root.transform().set_localRotation(*rotation);

    // The clone is built exactly as the template was, object for object.
    const std::size_t objectIndex = prefab->IndexOf(*source);
    GameObject& clone = *clones.at(objectIndex);
    Object* result = &clone;
    // Components are matched by position: if the original is at index 2 of its object, the result
    // is the component at index 2 of the clone.
    if (original != source) {
      const auto& components = source->components();
      for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == original) result = clone.components().at(i).get();
      }
    }
    engine.CommitBuilt(built, engine.scene());
    return result;
  } catch (const std::exception& error) {
    Debug::LogError(std::string("Instantiate: ") + error.what());
    return nullptr;
  }
}

std::vector<Object*> Object::FindLiveObjects() {
  std::vector<Object*> found;
  detail::Engine& engine = detail::Engine::Current();
  for (detail::Container* container : {&engine.scene(), &engine.persistent()}) {
    for (GameObject* gameObject : container->ObjectsInOrder()) {
      // A destroyed object can stay in its container until it is freed, so the flag is tested here
      // and again for each component.
      if (gameObject->IsDestroyed() || !gameObject->active()) continue;
      found.push_back(gameObject);
      for (const auto& component : gameObject->components()) {
        if (!component->IsDestroyed()) found.push_back(component.get());
      }
    }
  }
  return found;
}

}  // namespace engine
