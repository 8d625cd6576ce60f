/*
 * Shows, hides and finds widgets through the scene objects they sit on, with the object's active
 * flag as the record of visibility.
 */
#include "widgets/vgui_element.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"

bool VGUIElement::inputLocked = false;

void VGUIElement::Describe(engine::TypeBuilder<VGUIElement, engine::MonoBehaviour>& type) {
  type.Name("VGUIElement")
      .Operation("Show", &VGUIElement::Show)
      .Operation("Hide", &VGUIElement::Hide)
      .Operation("SetVisible", &VGUIElement::SetVisible);
}

// A subclass that overrides this without calling it leaves cachedTransform empty.
void VGUIElement::Awake() { cachedTransform = &transform(); }

// This also shows descendants that were hidden one by one, since it overwrites their flags;
// whatever should stay hidden must be hidden again afterwards.
void VGUIElement::Show() { gameObject().SetActiveRecursively(true); }

void VGUIElement::Hide() { gameObject().SetActiveRecursively(false); }

void VGUIElement::SetVisible(bool visible) { gameObject().SetActiveRecursively(visible); }

bool VGUIElement::IsVisible() const { return gameObject().active(); }

VGUIElement* VGUIElement::FindElement(std::string_view name) const {
  for (VGUIElement* element : GetComponentsInChildren<VGUIElement>(true)) {
    if (element->gameObject().name() == name) return element;
  }
  return nullptr;
}
