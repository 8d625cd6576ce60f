/*
 * Only registers the name EmptyTailScript with the engine's type builder.
 */
#include "menu/empty_tail_script.hpp"

#include "engine/scene/type_builder.hpp"

void EmptyTailScript::Describe(engine::TypeBuilder<EmptyTailScript, engine::MonoBehaviour>& type) {
  type.Name("EmptyTailScript");
}
