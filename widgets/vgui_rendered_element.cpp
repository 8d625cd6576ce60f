/*
 * Finds the renderer late, when a material is set rather than at wake-up, so a reference described
 * in the scene wins and the hierarchy is searched while the reference is empty.
 */
#include "widgets/vgui_rendered_element.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"

void VGUIRenderedElement::Describe(engine::TypeBuilder<VGUIRenderedElement, VGUIElement>& type) {
  type.Name("VGUIRenderedElement").Field("renderer", &VGUIRenderedElement::renderer);
}

void VGUIRenderedElement::EnsureRenderer() {
  if (renderer) return;
  renderer = GetComponent<engine::Renderer>();
  if (!renderer) renderer = GetComponentInChildren<engine::Renderer>();
  if (!renderer) engine::Debug::LogError(std::string(kNoRendererError) + gameObject().name());
}

void VGUIRenderedElement::SetMaterial(engine::Material* material) {
  EnsureRenderer();
  // Tested again, since the search may have found nothing.
  if (renderer) renderer->set_material(material);
}
