/*
 * Registers a component type by its name and nothing else.
 */
#include "scenery/empty_behaviour.hpp"

#include "engine/scene/type_builder.hpp"

void EmptyBehaviour::Describe(engine::TypeBuilder<EmptyBehaviour, engine::MonoBehaviour>& type) {
  type.Name("EmptyBehaviour");
}
