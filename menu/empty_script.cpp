/*
 * Only registers the name EmptyScript with the engine's type builder.
 */
#include "menu/empty_script.hpp"

#include "engine/scene/type_builder.hpp"

void EmptyScript::Describe(engine::TypeBuilder<EmptyScript, engine::MonoBehaviour>& type) {
  type.Name("EmptyScript");
}
