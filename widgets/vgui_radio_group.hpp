#pragma once
// A screen whose panels are the direct children of its object: selecting one panel activates it with all
// its descendants and deactivates every other child with theirs. The group never changes the active flag
// of its own object.
//
// Only Select, SelectNext, SelectPrevious and DeactivateAll record the selection. The other operations
// switch objects without touching it, so the children may then show something else than the recorded
// selection, and the next step acts on the recorded one.

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "widgets/vgui_element.hpp"

class VGUIRadioGroup : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIRadioGroup, VGUIElement>& type);

  // The element's own wake-up first; then initialSelection is selected when it is a live object, else every
  // child is deactivated.
  void Awake() override;

  // Each child is activated when it is g and deactivated otherwise; g is recorded also when it is null or
  // no child (every child is then inactive).
  void Select(engine::GameObject* g);
  void DeactivateAll();
  // Leaves the recorded selection as it is.
  void ActivateAll();
  // The child after the selected one, wrapping to the first; the first child when the selection is no
  // child. A group without children stays as it is.
  void SelectNext();
  // The child before the selected one, wrapping to the last; the last child when the selection is no
  // child. A group without children stays as it is.
  void SelectPrevious();

  // Any object, child or not, with its descendants; the selection is left alone, and a missing (or
  // destroyed) argument does nothing.
  void ActivateObject(engine::GameObject* g);
  void DeactivateObject(engine::GameObject* g);
  void ShowElement(VGUIElement* e);
  void HideElement(VGUIElement* e);

  engine::Ref<engine::GameObject> initialSelection;
  // Run time: the object of the last selection, none after DeactivateAll.
  engine::Ref<engine::GameObject> selected;

 private:
  // Taken before anything is switched, since activation handlers may change the hierarchy.
  std::vector<engine::Ref<engine::GameObject>> Children() const;
};
