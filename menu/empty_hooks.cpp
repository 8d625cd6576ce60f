/*
 * Registers the component under its type name; the hooks stay empty.
 */
#include "menu/empty_hooks.hpp"

#include "engine/scene/type_builder.hpp"

void EmptyHooks::Describe(engine::TypeBuilder<EmptyHooks, engine::MonoBehaviour>& type) {
  type.Name("EmptyHooks");
}
