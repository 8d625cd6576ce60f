#pragma once
// Puts one of a list of materials on a renderer by index: medals by result,
// car-body flags by racer. Its target renderer is a field of its own; the
// inherited SetMaterial still works on the renderer the base class finds.

#include <vector>

#include "widgets/vgui_rendered_element.hpp"

class VGUIMaterialSwitch : public VGUIRenderedElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIMaterialSwitch, VGUIRenderedElement>& type);

  // A negative index counts back from the end (-1 the last; further back
  // than the first gives the first). Without a renderer or materials, or
  // with an index at or beyond the count, the call is logged and ignored.
  void SetMaterialIndex(int i);
  // Without a target renderer the call is logged and ignored.
  void SetRendererMaterial(engine::Material* material);

  std::vector<engine::Ref<engine::Material>> materials;
  engine::Ref<engine::Renderer> targetRenderer;
};
