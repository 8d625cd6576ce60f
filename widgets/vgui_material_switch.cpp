/*
 * Puts a material on the target renderer, either picked from the list by index or handed over
 * directly; both ways log a warning and change nothing when that renderer is missing.
 */
#include "widgets/vgui_material_switch.hpp"

#include <algorithm>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"

void VGUIMaterialSwitch::Describe(engine::TypeBuilder<VGUIMaterialSwitch, VGUIRenderedElement>& type) {
  type.Name("VGUIMaterialSwitch")
      .Field("materials", &VGUIMaterialSwitch::materials)
      .Field("targetRenderer", &VGUIMaterialSwitch::targetRenderer)
      .Operation("SetRendererMaterial", &VGUIMaterialSwitch::SetRendererMaterial);
}

void VGUIMaterialSwitch::SetMaterialIndex(int i) {
  const int count = static_cast<int>(materials.size());
  // Only the upper end is refused here; a negative index passes and is resolved below.
  if (!targetRenderer || count == 0 || i >= count) {
    engine::Debug::LogWarning("Material switch '" + gameObject().name() + "' cannot show material " +
                              std::to_string(i) + " of " + std::to_string(count));
    return;
  }
  // With 3 materials, -1 gives 2, -3 gives 0 and -5 gives max(0, -2) = 0, so the slot lies within
  // the list.
  const int slot = i < 0 ? std::max(0, count + i) : i;
  targetRenderer->set_material(materials[static_cast<std::size_t>(slot)].get());
}

void VGUIMaterialSwitch::SetRendererMaterial(engine::Material* material) {
  if (!targetRenderer) {
    engine::Debug::LogWarning("Material switch '" + gameObject().name() + "' has no target renderer");
    return;
  }
  targetRenderer->set_material(material);
}
