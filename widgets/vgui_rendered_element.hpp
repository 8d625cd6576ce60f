#pragma once
// A widget with a renderer - on its own object or below it - whose material
// can be replaced.

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "widgets/vgui_element.hpp"

class VGUIRenderedElement : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIRenderedElement, VGUIElement>& type);

  // Keeps a live renderer; otherwise takes the one on the element's own
  // object, else one below it, else logs and stays empty so that the next
  // call searches again.
  void EnsureRenderer();
  // Without any renderer nothing changes.
  void SetMaterial(engine::Material* material);

  engine::Ref<engine::Renderer> renderer;

  static constexpr std::string_view kNoRendererError = "No renderer to paint on, element: ";
};
