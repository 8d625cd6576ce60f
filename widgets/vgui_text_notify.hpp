#pragma once
// A popup with a label: shows a text at once (ShowText) or after a delay (ShowTextAfter). Each delayed
// text runs on its own from the moment of its call and holds the notice up while it waits, so a hide
// that comes meanwhile (a tap, an earlier scheduled hide) plays the hide clip but leaves it active.
//
// A notice deactivated while a delayed text waits loses that coroutine and keeps its raised holdCount:
// it then no longer hides.

#include <string>

#include "engine/scene/coroutine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_popup.hpp"

class VGUITextNotify : public VGUIPopup {
 public:
  static void Describe(engine::TypeBuilder<VGUITextNotify, VGUIPopup>& type);

  // Without a label these fail with a NullReferenceError, which the engine reports.
  void SetText(const std::string& text);
  void ShowText(const std::string& text);
  // The notice becomes active at once; the text is shown after that many seconds.
  void ShowTextAfter(float seconds, std::string text);
  engine::Coroutine DelayedShowRoutine(float seconds, std::string text);

  engine::Ref<VGUILabel> label;
};
