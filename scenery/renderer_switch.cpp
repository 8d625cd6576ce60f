/*
 * Start clears the enabled flag of the referenced renderer once, after testing that the reference
 * is set.
 */
#include "scenery/renderer_switch.hpp"

#include "engine/scene/type_builder.hpp"

void RendererSwitch::Describe(engine::TypeBuilder<RendererSwitch, engine::MonoBehaviour>& type) {
  type.Name("RendererSwitch").Field("targetRenderer", &RendererSwitch::targetRenderer);
}

void RendererSwitch::Start() {
  if (targetRenderer) targetRenderer->enabled = false;
}
