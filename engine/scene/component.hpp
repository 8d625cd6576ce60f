#pragma once
// A part of a game object. Components are owned by their object, which is
// owned by its scene; everything else refers to them through Ref.

#include <string>
#include <vector>

#include "engine/scene/message_argument.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
template <class T, class Base>
class TypeBuilder;

class Component : public Object {
 public:
  static void Describe(TypeBuilder<Component, void>& type);

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const TypeInfo& type() const;

  // A component's name is its object's name.
  const std::string& name() const override;
  void set_name(std::string name) override;

  // The own active flag of the component's object; writing it activates or
  // deactivates that whole object (not its children).
  bool active() const;
  void set_active(bool value);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  void SendMessage(std::string_view name, MessageArgument argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

 protected:
  Component() = default;
  void MarkDestroyed() override;
  bool ReleaseFromOwner() override;

  // Engine components (bodies, colliders, renderers, sources) take part in
  // the running scene only while their object is live and active. The engine
  // calls these when that begins (the object is committed active, activated,
  // or the component is added to an active object) and when it ends
  // (deactivation or destruction); the two always alternate.
  virtual void OnParticipationBegin() {}
  virtual void OnParticipationEnd() {}
  bool participating() const { return participating_; }

 private:
  friend class GameObject;
  friend class detail::Engine;
  GameObject* gameObject_ = nullptr;
  bool participating_ = false;
};

}  // namespace engine

// GameObject completes Component's templates.
#include "engine/scene/game_object.hpp"
