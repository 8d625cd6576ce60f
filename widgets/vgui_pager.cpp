/*
 * Moves a strip of pages sideways towards the chosen page. SetPage stores the page and computes
 * targetX, and Update closes the gap frame by frame; Previous and Next only pick a page and leave
 * the rest to SetPage. Start goes through SetPage as well, so with remember set it writes back the
 * page it has just read.
 */
#include "widgets/vgui_pager.hpp"

#include "engine/core/time.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/math/vector3.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Mathf;
using engine::PlayerPrefs;
using engine::RoundToFloat;

namespace {

// Evaluated in double and kept as float, so every build moves the strip through the same positions.

}  // namespace

void VGUIPager::Describe(engine::TypeBuilder<VGUIPager, VGUIElement>& type) {
  type.Name("VGUIPager")
      .Field("previousButton", &VGUIPager::previousButton)
      .Field("nextButton", &VGUIPager::nextButton)
      .Field("prefsKey", &VGUIPager::prefsKey)
      .Field("pageWidth", &VGUIPager::pageWidth)
      .Field("lastPage", &VGUIPager::lastPage)
      .Field("defaultPage", &VGUIPager::defaultPage)
      .Field("slideSpeed", &VGUIPager::slideSpeed)
      .Field("stopThreshold", &VGUIPager::stopThreshold)
      .Field("remember", &VGUIPager::remember)
      .Field("page", &VGUIPager::page)
      .Field("targetX", &VGUIPager::targetX)
      .Operation("Previous", &VGUIPager::Previous)
      .Operation("Next", &VGUIPager::Next);
}

void VGUIPager::Start() { SetPage(remember ? PlayerPrefs::GetInt(prefsKey, defaultPage) : defaultPage); }

void VGUIPager::Update() {
  engine::Vector3 position = cachedTransform->position();
  const float distance = Mathf::Abs(RoundToFloat(double{position.x} - targetX));
  // Within the threshold the strip rests where it is and is not snapped onto targetX.
  if (distance > stopThreshold) {
    // With slideSpeed 0.5 and a frame of 0.02 s, t is 0.01, so a strip at 0 with its target at -10
    // moves to -0.1.
    const float t = RoundToFloat(double{slideSpeed} * engine::Time::deltaTime());
    position.x = RoundToFloat(double{position.x} * (1.0 - t) + double{targetX} * t);
    cachedTransform->set_position(position);
  }
}

void VGUIPager::Previous() {
  if (page > 0) SetPage(page - 1);
}

void VGUIPager::Next() {
  if (page < lastPage) SetPage(page + 1);
}

void VGUIPager::SetPage(int p) {
  page = p;
  // Subtracted from +0, so that page 0 lies at x 0 and not at -0.
  targetX = RoundToFloat(0.0 - double{pageWidth} * p);
  // Tested for equality, not order: with lastPage 4, a stored page 6 shows both elements; Next
  // then does nothing and Previous goes to 5.
  previousButton->SetVisible(p != 0);
  nextButton->SetVisible(p != lastPage);
  if (remember) PlayerPrefs::SetInt(prefsKey, p);
}
