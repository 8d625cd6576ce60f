/*
 * Answers for a component's name, active flag and transform by asking its game object, and handles
 * the component's end. The forwarding methods use gameObject_ unchecked, so it must be set before
 * they are called.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/engine.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void Component::Describe(TypeBuilder<Component, void>& type) { type.Name("Component"); }

Transform& Component::transform() const { return gameObject_->transform(); }

const TypeInfo& Component::type() const { return TypeRegistry::Instance().Of(*this); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::set_name(std::string name) { gameObject_->set_name(std::move(name)); }

bool Component::active() const { return gameObject_->active(); }

void Component::set_active(bool value) { gameObject_->set_active(value); }

void Component::SendMessage(std::string_view name, MessageArgument argument, SendMessageOptions options) const {
  gameObject_->SendMessage(name, std::move(argument), options);
}

void Component::MarkDestroyed() {
  // Participation ends before the base class marks the object as destroyed, and only if it had
  // begun.
  if (participating_) detail::Engine::Current().EndParticipation(*this);
  Object::MarkDestroyed();
}

bool Component::ReleaseFromOwner() {
  auto& components = gameObject_->components_;
  for (auto it = components.begin(); it != components.end(); ++it) {
    if (it->get() == this) {
      // The owner's list holds the component itself, so after this erase no member may be touched;
      // hence the immediate return.
      components.erase(it);  // deletes this
      return true;
    }
  }
  return false;
}

}  // namespace engine
