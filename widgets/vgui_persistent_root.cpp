/*
 * Detaches its object from any parent, then takes over the static registration, so that one
 * component at a time is registered as the root.
 */
#include "widgets/vgui_persistent_root.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"

engine::Ref<VGUIPersistentRoot> VGUIPersistentRoot::current;

void VGUIPersistentRoot::Describe(engine::TypeBuilder<VGUIPersistentRoot, VGUIElement>& type) {
  type.Name("VGUIPersistentRoot");
}

void VGUIPersistentRoot::Start() {
  transform().SetParent(nullptr);
  if (current && current.get() != this) engine::Object::Destroy(current.get());
  // A repeated start of the registered root ends here and does not hide it again.
  if (current.get() == this) return;
  current = this;
  engine::Object::DontDestroyOnLoad(&gameObject());
  Hide();
}
