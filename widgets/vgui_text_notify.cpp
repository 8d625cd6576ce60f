/*
 * Puts a text on the label before playing the popup's show, at once or from a coroutine that waits
 * first.
 */
#include "widgets/vgui_text_notify.hpp"

#include <utility>

using namespace engine;

void VGUITextNotify::Describe(TypeBuilder<VGUITextNotify, VGUIPopup>& type) {
  type.Name("VGUITextNotify").Field("label", &VGUITextNotify::label);
}

void VGUITextNotify::SetText(const std::string& text) { label->SetText(text); }

void VGUITextNotify::ShowText(const std::string& text) {
  SetText(text);
  PlayShow();
}

void VGUITextNotify::ShowTextAfter(float seconds, std::string text) {
  CancelScheduled();
  Show();
  StartCoroutine(DelayedShowRoutine(seconds, std::move(text)));
}

// Takes the text by value, because it is read after the wait, when the caller's string may be
// gone.
Coroutine VGUITextNotify::DelayedShowRoutine(float seconds, std::string text) {
  ++holdCount;
  Show();
  co_await WaitForSeconds(seconds);
  ShowText(text);
  --holdCount;
}
