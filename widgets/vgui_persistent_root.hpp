#pragma once
// An element whose object outlives scene loads. At start it becomes a root
// object, replaces the root registered before it - only that component is
// destroyed; its object and descendants live on - is kept across loads and
// hides itself.

#include "widgets/vgui_element.hpp"

class VGUIPersistentRoot : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIPersistentRoot, VGUIElement>& type);

  void Start() override;

  // The root registered last; lasts for the whole run.
  static engine::Ref<VGUIPersistentRoot> current;
};
