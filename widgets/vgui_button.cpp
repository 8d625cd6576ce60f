/*
 * Turns a click into a message, a sound and an animation, in that order, and switches the overlay
 * together with the disabled flag. Click goes through the inherited Activate, whose answer decides
 * whether sound and animation follow.
 */
#include "widgets/vgui_button.hpp"

#include "engine/animation/animation.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/general_sound_effects.hpp"

void VGUIButton::Describe(engine::TypeBuilder<VGUIButton, VGUIMessageElement>& type) {
  type.Name("VGUIButton")
      .Field("clickSound", &VGUIButton::clickSound)
      .Field("disabledOverlay", &VGUIButton::disabledOverlay)
      .Field("animated", &VGUIButton::animated)
      .Field("disabled", &VGUIButton::disabled)
      .Operation("Click", &VGUIButton::Click)
      .Operation("Disable", &VGUIButton::Disable)
      .Operation("Enable", &VGUIButton::Enable)
      .Operation("ResetAnimation", &VGUIButton::ResetAnimation);
}

void VGUIButton::Click() {
  if (disabled) return;
  // True asks for the input lock, which a delayed message then holds until a send clears it. A
  // refused activation gives neither sound nor animation.
  if (!Activate(true)) return;
  if (clickSound) GeneralSoundEffects::Play(clickSound.get());
  if (animated) {
    if (auto* animation = GetComponent<engine::Animation>()) animation->Play();
  }
}

void VGUIButton::SetDisabled(bool value) {
  disabled = value;
  if (disabledOverlay) disabledOverlay->SetVisible(value);
}

void VGUIButton::ResetAnimation() {
  if (!animated) return;
  auto* animation = GetComponent<engine::Animation>();
  if (animation == nullptr) return;
  animation->Stop();
  // Sampling at time 0 writes the clip's first frame onto the object without playing it.
  if (engine::AnimationClip* clip = animation->clip()) gameObject().SampleAnimation(*clip, 0.0f);
}
