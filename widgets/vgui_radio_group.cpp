/*
 * Switches the direct children of its object on and off, so that one can be shown at a time.
 * Select walks over all of them and records the choice in selected; SelectNext and SelectPrevious
 * look that choice up in the child list and pass its neighbour to Select. Children builds the list
 * anew on each call, so children added or removed in between are taken into account.
 */
#include "widgets/vgui_radio_group.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

using engine::GameObject;
using engine::Ref;

void VGUIRadioGroup::Describe(engine::TypeBuilder<VGUIRadioGroup, VGUIElement>& type) {
  type.Name("VGUIRadioGroup")
      .Field("initialSelection", &VGUIRadioGroup::initialSelection)
      .Operation("Select", &VGUIRadioGroup::Select)
      .Operation("DeactivateAll", &VGUIRadioGroup::DeactivateAll)
      .Operation("ActivateAll", &VGUIRadioGroup::ActivateAll)
      .Operation("SelectNext", &VGUIRadioGroup::SelectNext)
      .Operation("SelectPrevious", &VGUIRadioGroup::SelectPrevious)
      .Operation("ActivateObject", &VGUIRadioGroup::ActivateObject)
      .Operation("DeactivateObject", &VGUIRadioGroup::DeactivateObject)
      .Operation("ShowElement", &VGUIRadioGroup::ShowElement)
      .Operation("HideElement", &VGUIRadioGroup::HideElement);
}

void VGUIRadioGroup::Awake() {
  VGUIElement::Awake();
  if (GameObject* initial = initialSelection.get()) {
    Select(initial);
  } else {
    DeactivateAll();
  }
}

// Null, or an object that is not a child, deactivates every child; selected takes the given value
// all the same.
void VGUIRadioGroup::Select(GameObject* g) {
  const Ref<GameObject> target(g);
  for (const Ref<GameObject>& child : Children()) {
    // Each reference is asked again just before use, so a child destroyed during the loop is
    // skipped.
    if (GameObject* live = child.get()) live->SetActiveRecursively(target == live);
  }
  selected = target;
}

void VGUIRadioGroup::DeactivateAll() {
  for (const Ref<GameObject>& child : Children()) {
    if (GameObject* live = child.get()) live->SetActiveRecursively(false);
  }
  selected = nullptr;
}

// Leaves selected as it was, so the next step still goes on from the last selection.
void VGUIRadioGroup::ActivateAll() {
  for (const Ref<GameObject>& child : Children()) {
    if (GameObject* live = child.get()) live->SetActiveRecursively(true);
  }
}

void VGUIRadioGroup::SelectNext() {
  const std::vector<Ref<GameObject>> children = Children();
  if (children.empty()) return;
  // With children A, B and C, selected A gives B. C, no selection or an object that is no longer a
  // child finds no match and falls through to A.
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (children[i - 1] == selected) {
      Select(children[i].get());
      return;
    }
  }
  Select(children.front().get());
}

void VGUIRadioGroup::SelectPrevious() {
  const std::vector<Ref<GameObject>> children = Children();
  if (children.empty()) return;
  // The mirror of SelectNext: selected B gives A, while A or no selection falls through to the
  // last child, C.
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (children[i] == selected) {
      Select(children[i - 1].get());
      return;
    }
  }
  Select(children.back().get());
}

void VGUIRadioGroup::ActivateObject(GameObject* g) {
  if (g != nullptr) g->SetActiveRecursively(true);
}

void VGUIRadioGroup::DeactivateObject(GameObject* g) {
  if (g != nullptr) g->SetActiveRecursively(false);
}

void VGUIRadioGroup::ShowElement(VGUIElement* e) {
  if (e != nullptr) e->Show();
}

void VGUIRadioGroup::HideElement(VGUIElement* e) {
  if (e != nullptr) e->Hide();
}

std::vector<Ref<GameObject>> VGUIRadioGroup::Children() const {
  std::vector<Ref<GameObject>> children;
  for (engine::Transform* child : transform().children()) {
    // A destroyed object that the transform still lists is left out, so stepping does not land on
    // it.
    if (!child->gameObject().IsDestroyed()) children.emplace_back(&child->gameObject());
  }
  return children;
}
