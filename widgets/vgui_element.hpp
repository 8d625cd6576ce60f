#pragma once
// The root of the game's widget kit. A widget is a script component on a
// scene object; showing and hiding it sets the active flag of that object and
// of all its descendants. The kit's one input lock lives here: while a
// button's delayed message waits, no widget can be activated and the race's
// drawing ignores the touch.

#include <string_view>

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

class VGUIElement : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<VGUIElement, engine::MonoBehaviour>& type);

  // Stores the transform. Widgets with a wake-up of their own call it where
  // their own order needs it.
  void Awake() override;

  void Show();
  void Hide();
  void SetVisible(bool visible);
  // The element's own active flag, whatever its parents' flags.
  bool IsVisible() const;

  // The first element, subclasses included, on this object or below it
  // (inactive ones too) whose object has exactly this name: the object's own
  // components first, then each child in child order, depth first. Searched
  // anew on every call.
  VGUIElement* FindElement(std::string_view name) const;

  static bool IsInputLocked() { return inputLocked; }

  engine::Ref<engine::Transform> cachedTransform;
  // While above 0 a popup told to hide stays active.
  int holdCount = 0;

  // Lasts for the whole run: a scene load does not clear it. Set only by a
  // delayed activation that asks for the lock, cleared by every send.
  static bool inputLocked;
};
