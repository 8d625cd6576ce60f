#pragma once
// A scene object: a name, a layer, its own active flag, a Transform and
// components. It runs, renders, is hit and collides exactly when its own
// active flag is set; its parent's flag does not matter.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/message_argument.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class AnimationClip;
class Transform;
class TypeInfo;

namespace detail {
class Container;
}

class GameObject final : public Object {
 public:
  // A new active object at the root of the current scene.
  static GameObject* Create(std::string name = "GameObject");
  // The first active object of that name in scene order (roots in order, each
  // subtree depth first); null when there is none.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  Transform& transform() const { return *transform_; }

  int layer() const { return layer_; }
  void set_layer(int layer);

  // The own active flag. Activating runs the Awake (first time) and OnEnable
  // of the object's behaviours before it returns; deactivating runs OnDisable
  // and stops the coroutines of its components.
  bool active() const { return activeSelf_; }
  void set_active(bool value);
  void SetActive(bool value) { set_active(value); }
  // Sets every descendant's own flag, deepest first, then the object's own.
  void SetActiveRecursively(bool value);

  // Components are searched on this object first, then on each child in
  // child order, depth first. Without includeInactive only objects whose own
  // flag is set are searched.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(const TypeInfo& type) const;

  // Adds a component of a registered class; on a live active object its
  // Awake and OnEnable run before the call returns.
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  // A direct call of the named operation on every component of this object
  // that declares it, before the call returns. Reaches only an active object.
  // A missing receiver is logged unless DontRequireReceiver; an argument that
  // does not fit an operation's parameter is logged and that operation skipped.
  void SendMessage(std::string_view name, MessageArgument argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view name, SendMessageOptions options) { SendMessage(name, {}, options); }

  // Poses the object and its children as the clip has them at that time,
  // without playing it. Belongs to the animation part of the engine.
  void SampleAnimation(AnimationClip& clip, float time);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Part of a prefab's template (or of a file being built): it never runs.
  bool IsTemplate() const;
  detail::Container& container() const { return *container_; }

 private:
  friend class detail::Container;
  friend class Component;
  friend class Transform;
  GameObject(std::string name, detail::Container& container);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;
  // The objects of the direct children, in child order, destroyed ones left out.
  std::vector<GameObject*> ChildObjects() const;
  Component& Attach(std::unique_ptr<Component> component);

  void MarkDestroyed() override;
  bool ReleaseFromOwner() override;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  detail::Container* container_;
  int layer_ = 0;
  bool activeSelf_ = true;
};

}  // namespace engine

#include "engine/scene/type_info.hpp"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (T* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (T* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  if (includeInactive || activeSelf_) {
    for (const auto& component : components_) {
      if (component->IsDestroyed()) continue;
      if (T* typed = dynamic_cast<T*>(component.get())) {
        found.push_back(typed);
        if (firstOnly) return;
      }
    }
  }
  for (GameObject* child : ChildObjects()) {
    child->CollectInChildren(found, includeInactive, firstOnly);
    if (firstOnly && !found.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(TypeRegistry::Instance().Of<T>()));
}

// Completing Component's templates, which need GameObject.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

// A GameObject comes with its Transform.
#include "engine/scene/transform.hpp"
