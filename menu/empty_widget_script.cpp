/*
 * Only registers the name EmptyWidgetScript with the engine's type builder.
 */
#include "menu/empty_widget_script.hpp"

#include "engine/scene/type_builder.hpp"

void EmptyWidgetScript::Describe(engine::TypeBuilder<EmptyWidgetScript, engine::MonoBehaviour>& type) {
  type.Name("EmptyWidgetScript");
}
