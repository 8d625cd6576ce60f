#pragma once
// A widget that a touch clicks: the touch raycaster's press message reaches
// Click on the button's object (which carries a collider). A click sends the
// button's message - holding the input lock while a delayed one waits -,
// plays the click sound and optionally the object's default animation. A
// disabled button ignores clicks and shows its overlay.

#include "engine/audio/audio_clip.hpp"
#include "widgets/vgui_message_element.hpp"

class VGUIButton : public VGUIMessageElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIButton, VGUIMessageElement>& type);

  // Not virtual: every kind of button clicks alike.
  void Click();
  // The overlay follows only these calls, not the scene's initial flag.
  void SetDisabled(bool value);
  void Disable() { SetDisabled(true); }
  void Enable() { SetDisabled(false); }
  // Puts an animated button back into the first frame of its default clip.
  void ResetAnimation();

  engine::Ref<engine::AudioClip> clickSound;
  engine::Ref<VGUIElement> disabledOverlay;
  bool animated = false;
  bool disabled = false;
};
