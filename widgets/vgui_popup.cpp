/*
 * Takes a popup through showing, ready and hidden by means of delayed calls. PlayShow starts the
 * show clip and schedules both OnShowFinished and PlayHide; OnShowFinished opens the popup to taps
 * and activates the message, and PlayHide deactivates the object, after the hide clip if there is
 * one. Update cuts the wait short on a touch. The flags shown and ready carry the state between
 * these calls.
 */
#include "widgets/vgui_popup.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "widgets/general_sound_effects.hpp"

using namespace engine;

void VGUIPopup::Describe(TypeBuilder<VGUIPopup, VGUIMessageElement>& type) {
  type.Name("VGUIPopup")
      .Field("showClip", &VGUIPopup::showClip)
      .Field("hideClip", &VGUIPopup::hideClip)
      .Field("showSound", &VGUIPopup::showSound)
      .Field("displayTime", &VGUIPopup::displayTime)
      .Field("autoShow", &VGUIPopup::autoShow)
      .Field("showDelay", &VGUIPopup::showDelay)
      .Field("tapToDismiss", &VGUIPopup::tapToDismiss)
      .Field("sendOnDismiss", &VGUIPopup::sendOnDismiss)
      .Field("shown", &VGUIPopup::shown)
      .Field("ready", &VGUIPopup::ready)
      .Operation("PlayShow", &VGUIPopup::PlayShow)
      .Operation("PlayHide", &VGUIPopup::PlayHide)
      .Operation(std::string(kShowName), &VGUIPopup::PlayShow)
      .Operation(std::string(kHideName), &VGUIPopup::PlayHide)
      .Operation(std::string(kShowFinishedCall), &VGUIPopup::OnShowFinished)
      .Operation(std::string(kHideObjectCall), &VGUIPopup::Hide);
}

Animation& VGUIPopup::RequireAnimation() const {
  Animation* animation = GetComponent<Animation>();
  if (animation == nullptr) throw NullReferenceError("the popup's object has no Animation component");
  return *animation;
}

void VGUIPopup::Awake() {
  Animation& animation = RequireAnimation();
  if (showClip) animation.AddClip(showClip.get(), std::string(kShowName));
  if (hideClip) animation.AddClip(hideClip.get(), std::string(kHideName));
  animation.set_wrapMode(WrapMode::ClampForever);
}

void VGUIPopup::Start() {
  if (!shown) Hide();
  if (!autoShow) return;
  if (showDelay == 0.0f) {
    PlayShow();
  } else {
    ShowAfter(showDelay);
  }
}

void VGUIPopup::Update() {
  if (!shown || !ready || !tapToDismiss || !Input::GetMouseButton(0)) return;
  PlayHide();
  if (sendOnDismiss) {
    SendIfPending();
  } else {
    CancelPending();
  }
}

void VGUIPopup::PlayShow() {
  // A hide left over from an earlier showing would otherwise cut this one short.
  CancelScheduled();
  Show();
  Animation& animation = RequireAnimation();
  animation.Stop();
  float showLength = 0.0f;
  if (showClip) {
    animation.Play(kShowName);
    showLength = showClip->length();
  }
  Invoke(kShowFinishedCall, showLength);
  // With a show clip of 0.5 s and a displayTime of 2, the popup is ready at 0.5 s and starts to
  // hide at 2.5 s. Without a clip, displayTime counts from now.
  Invoke(kHideName, displayTime + showLength);
  shown = true;
  ready = false;
}

void VGUIPopup::ShowAfter(float seconds) { Invoke(kShowName, seconds); }

void VGUIPopup::CancelScheduled() {
  CancelInvoke(kHideName);
  CancelInvoke(kHideObjectCall);
}

void VGUIPopup::OnShowFinished() {
  ready = true;
  // False leaves the input lock free, so buttons still work while a delayed message of the popup
  // waits.
  Activate(false);
  if (showSound) GeneralSoundEffects::Play(showSound.get());
}

void VGUIPopup::PlayHide() {
  if (hideClip) RequireAnimation().Play(kHideName);
  // Cleared before the hold check, so a held popup also ignores touches until OnShowFinished runs
  // again.
  ready = false;
  // A held popup (a delayed text is waiting) goes through its hide clip but stays up.
  if (holdCount != 0) return;
  // The object must stay active for the clip to be seen, so its deactivation waits for the clip's
  // length.
  if (hideClip) {
    Invoke(kHideObjectCall, hideClip->length());
  } else {
    Hide();
  }
  shown = false;
}
