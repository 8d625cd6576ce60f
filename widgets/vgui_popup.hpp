#pragma once
// An animated popup: it comes in with its show clip, stays for displayTime, goes out with its hide clip,
// and sends its message (as a message element) once it is fully in; a tap dismisses it once it is ready.
// It may also come up by itself a while after the scene starts.
//
// All timing is delayed calls by name on this component. The show clip is added to the object's
// Animation under kShowName, which is also the name PlayShow is scheduled under; the hide clip likewise
// under kHideName for PlayHide. While holdCount is above 0 hiding plays the hide clip but keeps the object
// active (a text notice holds itself while a delayed text waits).
//
// The popup's object must carry an Animation component: without one, waking, showing and playing the hide
// clip fail with a NullReferenceError, which the engine reports and which ends that call.

#include <string_view>

#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/vgui_message_element.hpp"

class VGUIPopup : public VGUIMessageElement {
 public:
  // Clip names on the Animation component, and the delayed-call names of PlayShow and PlayHide.
  static constexpr std::string_view kShowName = "Open";
  static constexpr std::string_view kHideName = "Shut";
  // Delayed-call names of OnShowFinished and of the deactivation after the hide clip.
  static constexpr std::string_view kShowFinishedCall = "ShowFinish";
  static constexpr std::string_view kHideObjectCall = "HideObject";

  static void Describe(engine::TypeBuilder<VGUIPopup, VGUIMessageElement>& type);

  // Adds the clips to the Animation under their names and makes every clip hold its last frame. It
  // replaces the element's own wake-up: cachedTransform stays empty on a popup.
  void Awake() override;
  // Hides the popup unless something showed it before it started; then the automatic showing.
  void Start() override;
  // A held touch (not only a new press) dismisses a ready popup.
  void Update() override;

  // Starts the showing again from any state.
  void PlayShow();
  // Schedules PlayShow; nothing cancels it.
  void ShowAfter(float seconds);
  // Cancels a pending PlayHide and a pending deactivation.
  void CancelScheduled();
  void OnShowFinished();
  // A tap's PlayHide leaves the PlayHide that PlayShow scheduled pending: it runs again at its time.
  void PlayHide();

  engine::Ref<engine::AnimationClip> showClip;
  engine::Ref<engine::AnimationClip> hideClip;
  engine::Ref<engine::AudioClip> showSound;
  // From the end of the show clip to the start of the hide.
  float displayTime = 0.0f;
  bool autoShow = false;
  // 0: the automatic showing happens at start.
  float showDelay = 0.0f;
  bool tapToDismiss = true;
  // A tap sends a pending delayed message at once (true) or drops it (false).
  bool sendOnDismiss = true;
  // From PlayShow until a PlayHide that is not held.
  bool shown = false;
  // The show clip has ended and the popup may be dismissed.
  bool ready = false;

 private:
  engine::Animation& RequireAnimation() const;
};
