/*
 * Implements scene objects: creation and lookup, activation, component ownership, messages and
 * destruction. An object owns its components and belongs to a container, whose live flag decides
 * whether changes are reported to the engine; in a container that is not live they only alter
 * data. Behaviour handlers may run inside these calls and change the hierarchy or component list,
 * so the loops that run them work on lists of Refs taken beforehand and test each one before use.
 */
#include "engine/scene/game_object.hpp"

#include <stdexcept>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_info.hpp"

namespace engine {

// The Transform is attached before any other component, which the destructor's order relies on,
// and AddComponent refuses a second one.
GameObject::GameObject(std::string name, detail::Container& container)
    : Object(std::move(name)), container_(&container) {
  transform_ = static_cast<Transform*>(&Attach(std::make_unique<Transform>()));
}

GameObject::~GameObject() {
  // Components go last first, the Transform (added first) at the end.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  return &detail::Engine::Current().scene().CreateObject(std::move(name));
}

// The current scene is searched before the persistent container, so its object wins when both hold
// an active one of that name.
GameObject* GameObject::Find(std::string_view name) {
  detail::Engine& engine = detail::Engine::Current();
  for (detail::Container* container : {&engine.scene(), &engine.persistent()}) {
    for (GameObject* object : container->ObjectsInOrder()) {
      if (!object->IsDestroyed() && object->active() && object->name() == name) return object;
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
  std::vector<GameObject*> children;
  for (Transform* child : transform_->children()) {
    if (!child->gameObject().IsDestroyed()) children.push_back(&child->gameObject());
  }
  return children;
}

bool GameObject::IsTemplate() const { return !container_->live(); }

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentError("a layer is 0 to 31, not " + std::to_string(layer));
  layer_ = layer;
}

// The flag changes before the engine is told, so handlers already see the new value. Setting the
// same value again does nothing, and a destroyed or non-live object only stores it.
void GameObject::set_active(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (IsDestroyed() || !container_->live()) return;
  if (value) {
    detail::Engine::Current().OnActivated(*this);
  } else {
    detail::Engine::Current().OnDeactivated(*this);
  }
}

void GameObject::SetActiveRecursively(bool value) {
  // Handlers run by the activations may change the hierarchy, so the order
  // is fixed first: every descendant, deepest first, then this object.
  std::vector<Ref<GameObject>> order;
  // Each entry pairs a node with the index of its next child, and a node is recorded once its
  // children are used up. For A with children B and C, where B has child D, the order is D, B, C,
  // A.
  std::vector<std::pair<Transform*, std::size_t>> stack{{transform_, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next < node->children().size()) {
      // The index must advance before the push below, which may reallocate the stack and leave
      // node and next dangling.
      Transform* child = node->children()[next++];
      stack.push_back({child, 0});
    } else {
      order.push_back(&node->gameObject());
      stack.pop_back();
    }
  }
  for (const Ref<GameObject>& object : order) {
    if (GameObject* live = object.get()) live->set_active(value);
  }
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& component : components_) {
    if (!component->IsDestroyed() && TypeRegistry::Instance().Of(*component).IsA(type)) return component.get();
  }
  return nullptr;
}

// Both checks come before Create, so a refused type constructs nothing. The Transform test
// compares addresses, relying on the registry handing out one TypeInfo per class.
Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.CanCreate()) throw std::logic_error("component type " + type.name() + " cannot be created");
  if (&type == &TypeRegistry::Instance().Of<Transform>()) {
    throw std::logic_error("an object has exactly one Transform");
  }
  return &Attach(type.Create());
}

// The owner is set and the component stored before the engine hears of it, so handlers can reach
// its object. The returned reference survives growth of the vector, which holds pointers, not the
// components themselves.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  if (container_->live()) detail::Engine::Current().OnComponentAttached(attached);
  return attached;
}

void GameObject::SendMessage(std::string_view name, MessageArgument argument, SendMessageOptions options) {
  if (IsDestroyed()) return;
  const bool required = options == SendMessageOptions::RequireReceiver;
  if (!activeSelf_ || !container_->live()) {
    if (required) {
      Debug::LogError("SendMessage '" + std::string(name) + "': object '" + this->name() +
                      "' is inactive and receives nothing");
    }
    return;
  }
  // Receivers may destroy or add components while the message goes round.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : components_) receivers.emplace_back(component.get());

  int received = 0;
  for (const Ref<Component>& reference : receivers) {
    Component* component = reference.get();
    if (component == nullptr) continue;
    const TypeInfo& type = TypeRegistry::Instance().Of(*component);
    const OperationInfo* operation = type.FindOperation(name);
    if (operation == nullptr) continue;
    // Counted before the call, so a receiver whose parameter does not fit is logged as a mismatch
    // and not also as a missing receiver.
    ++received;
    // Starts true so that a call which ends without returning a result is not reported as an
    // argument mismatch.
    bool fits = true;
    std::string mismatch;
    const std::string what = "message '" + std::string(name) + "'";
    detail::Engine::Guarded(*component, what, [&] { fits = operation->call(*component, argument, mismatch); });
    if (!fits) {
      Debug::LogError(type.name() + " on '" + this->name() + "': " + what + " needs " +
                      (operation->parameter == ValueKind::Object ? "an object argument" : KindName(operation->parameter)) +
                      ", got " + KindName(KindOf(argument)) + (mismatch.empty() ? "" : " (" + mismatch + ")"));
    }
  }
  if (received == 0 && required) {
    Debug::LogError("SendMessage '" + std::string(name) + "' has no receiver on object '" + this->name() + "'");
  }
}

// Works in two passes over one fixed depth-first list, and a repeated call returns at once.
void GameObject::MarkDestroyed() {
  if (IsDestroyed()) return;
  // Every behaviour of the subtree hears OnDisable while all of it still
  // exists; only then is the subtree marked.
  const std::vector<GameObject*> objects = detail::DepthFirst({transform_});
  const std::vector<Ref<GameObject>> subtree(objects.begin(), objects.end());
  if (container_->live()) {
    for (const Ref<GameObject>& reference : subtree) {
      if (GameObject* object = reference.get()) detail::Engine::Current().DisableBehaviours(*object);
    }
  }
  for (const Ref<GameObject>& reference : subtree) {
    GameObject* object = reference.get();
    if (object == nullptr) continue;
    for (const auto& component : object->components_) {
      if (!component->IsDestroyed()) component->MarkDestroyed();
    }
    // The qualified call runs the base version only; a virtual call would enter this override
    // again for each descendant.
    object->Object::MarkDestroyed();
  }
}

bool GameObject::ReleaseFromOwner() {
  container_->Free(*this);
  return true;
}

}  // namespace engine
