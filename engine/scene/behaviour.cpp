/*
 * Stores the enabled flag and calls OnEnabledChanged when its value really changes, except on a
 * destroyed behaviour, which just keeps the new value.
 */
#include "engine/scene/behaviour.hpp"

#include "engine/scene/type_builder.hpp"

namespace engine {

void Behaviour::Describe(TypeBuilder<Behaviour, Component>& type) { type.Name("Behaviour"); }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!IsDestroyed()) OnEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().active() && !IsDestroyed(); }

}  // namespace engine
