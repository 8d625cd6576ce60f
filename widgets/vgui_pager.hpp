#pragma once
// Pages a horizontal strip: the pager's own object is the strip, and page p lies at world x -pageWidth * p,
// so each next page comes in from the right. The strip slides towards its page by a share of the remaining
// distance each frame (slideSpeed times the frame time, not limited to 1: a long frame overshoots) and
// stops once it is within stopThreshold. Only the x of the world position moves.
//
// The previous and next elements (usually the buttons that send "Previous" and "Next") are hidden at
// their ends of the strip. With remember set, the page is read from the preference store at start and
// written there on every change. Pages are not range checked: a stored page beyond lastPage is shown as
// it is, and the steps go on from there.

#include <string>

#include "engine/scene/ref.hpp"
#include "widgets/vgui_element.hpp"

class VGUIPager : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIPager, VGUIElement>& type);

  // Sets the remembered page (defaultPage when none is stored), or defaultPage without remember; the strip
  // slides there from where the scene put it.
  void Start() override;
  void Update() override;

  // One page down, unless on page 0 or below.
  void Previous();
  // One page up, unless on lastPage or beyond.
  void Next();
  // Sets the page and its target, the two elements' visibility, and saves the page when remembering.
  void SetPage(int p);

  engine::Ref<VGUIElement> previousButton;
  engine::Ref<VGUIElement> nextButton;
  std::string prefsKey;
  float pageWidth = 0.0f;
  int lastPage = 0;
  int defaultPage = 0;
  float slideSpeed = 0.5f;
  float stopThreshold = 0.01f;
  bool remember = false;
  int page = 0;
  float targetX = 0.0f;
};
