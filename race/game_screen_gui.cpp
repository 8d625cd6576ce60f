/*
 * Switches the race screen between its phases, draws its per-frame readouts and fills in the
 * online reply. The Show operations for drawing and for the results first deactivate everything
 * and then activate what they need, while the switches between drawing and racing touch only a few
 * widgets. Update asks the runner which phase is current and writes the meter and the labels from
 * that phase's state. Button presses run the other way: most are handed straight to the runner,
 * and those that leave the level first put up a finish screen. Nothing here keeps race data of its
 * own; even the meter's last value lives in its transform's scale.
 */
#include "race/game_screen_gui.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/math/color.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "game/time_format.hpp"
#include "race/draw_state.hpp"
#include "race/finish_state.hpp"
#include "race/race_state.hpp"

using engine::RoundToFloat;

// Publishes the widget references and the button operations under the strings given here. A
// button's message finds its target by the operation's string, so a renamed method must keep its
// string or the senders must change with it.
void GameScreenGui::Describe(engine::TypeBuilder<GameScreenGui, VGUIRadioGroup>& type) {
  type.Name("GameScreenGui")
      .Field("runner", &GameScreenGui::runner)
      .Field("guiRoot", &GameScreenGui::guiRoot)
      .Field("hintNotifier", &GameScreenGui::hintNotifier)
      .Field("opponentNotifier", &GameScreenGui::opponentNotifier)
      .Field("drawPanel", &GameScreenGui::drawPanel)
      .Field("timeLabel", &GameScreenGui::timeLabel)
      .Field("lapLabel", &GameScreenGui::lapLabel)
      .Field("speedMeter", &GameScreenGui::speedMeter)
      .Field("speedMeterRenderer", &GameScreenGui::speedMeterRenderer)
      .Field("drawOverlay", &GameScreenGui::drawOverlay)
      .Field("playerPopups", &GameScreenGui::playerPopups)
      .Field("drawControlA", &GameScreenGui::drawControlA)
      .Field("drawControlB", &GameScreenGui::drawControlB)
      .Field("lapsDonePopup", &GameScreenGui::lapsDonePopup)
      .Field("lineFullPopup", &GameScreenGui::lineFullPopup)
      .Field("lineEndedPopup", &GameScreenGui::lineEndedPopup)
      .Field("missedStartPopup", &GameScreenGui::missedStartPopup)
      .Field("raceStartPopup", &GameScreenGui::raceStartPopup)
      .Field("racePanel", &GameScreenGui::racePanel)
      .Field("finishBasePanel", &GameScreenGui::finishBasePanel)
      .Field("finishCommonPanel", &GameScreenGui::finishCommonPanel)
      .Field("multiResultPanel", &GameScreenGui::multiResultPanel)
      .Field("singleResultPanel", &GameScreenGui::singleResultPanel)
      .Field("multiRankingList", &GameScreenGui::multiRankingList)
      .Field("singleRankingList", &GameScreenGui::singleRankingList)
      .Field("hiscoreLines", &GameScreenGui::hiscoreLines)
      .Field("firstWinHidden", &GameScreenGui::firstWinHidden)
      .Field("firstWinShown", &GameScreenGui::firstWinShown)
      .Field("resultMedal", &GameScreenGui::resultMedal)
      .Field("flagMaterials", &GameScreenGui::flagMaterials)
      .Field("onlineResultPanel", &GameScreenGui::onlineResultPanel)
      .Field("onlineErrorPanel", &GameScreenGui::onlineErrorPanel)
      .Field("onlineLines", &GameScreenGui::onlineLines)
      .Field("rankLabel", &GameScreenGui::rankLabel)
      .Field("replyTimeLabel", &GameScreenGui::replyTimeLabel)
      .Field("infoLabel", &GameScreenGui::infoLabel)
      .Field("ownFlag", &GameScreenGui::ownFlag)
      .Field("menuLoadingIndicator", &GameScreenGui::menuLoadingIndicator)
      .Field("waitingIndicator", &GameScreenGui::waitingIndicator)
      .Operation("HideDrawControls", &GameScreenGui::HideDrawControls)
      .Operation("SetSecondDrawControlVisible", &GameScreenGui::SetSecondDrawControlVisible)
      .Operation("OnMenuPressed", &GameScreenGui::OnMenuPressed)
      .Operation("OnReloadLevelPressed", &GameScreenGui::OnReloadLevelPressed)
      .Operation("OnRestartPressed", &GameScreenGui::OnRestartPressed)
      .Operation("OnRaceStartPanelPressed", &GameScreenGui::OnRaceStartPanelPressed)
      .Operation("OnGoPressed", &GameScreenGui::OnGoPressed)
      .Operation("OnPlayerPanelPressed", &GameScreenGui::OnPlayerPanelPressed)
      .Operation("OnRetrySubmitPressed", &GameScreenGui::OnRetrySubmitPressed);
}

// Outside drawing and racing neither branch runs, so the labels keep the last texts they were
// given.
void GameScreenGui::Update() {
  GameScreenRunner& race = *runner;
  if (race.IsInDrawState()) {
    timeLabel->SetText(kTimePlaceholder);
    engine::Transform& meter = *speedMeter;
    engine::Vector3 scale = meter.localScale();
    // Each call keeps nine tenths of the old value and adds a quarter of the target (0.1 * 2.5),
    // so the meter settles at 2.5 times the target. With a target of 0.4 it goes from 0 to 0.1,
    // then 0.19, and creeps towards 1; a higher target is held at the cap of 1.
    const double target = race.drawState->GetSpeedFraction();
    const float value = std::min(
        RoundToFloat(double{meterSmoothing} * target * meterGain + (1.0 - meterSmoothing) * scale.y), 1.0f);
    scale.y = value;
    meter.set_localScale(scale);
    engine::Material& material = *speedMeterRenderer->material();
    engine::Color colour = material.color();
    // Only the red channel follows the meter; green, blue and alpha stay as the material has them.
    colour.r = value;
    material.set_color(colour);
    lapLabel->SetText(race.GetLapText());
  } else if (race.IsInRaceState()) {
    timeLabel->SetText(TimeFormat::SecondsHundredths(race.raceState->RaceTime()));
    lapLabel->SetText(race.GetLapText());
  }
}

// The deactivation has to come first, since it would otherwise take down the panel and overlay
// activated here.
void GameScreenGui::ShowDrawPanel() {
  DeactivateAll();
  ActivateObject(drawPanel.get());
  SetDrawControlsVisible(true);
  ActivateObject(drawOverlay.get());
  guiRoot->SetActive(true);
}

void GameScreenGui::SetDrawControlsVisible(bool visible) {
  drawControlA->SetVisible(visible);
  drawControlB->SetVisible(visible);
}

void GameScreenGui::HideDrawControls() { SetDrawControlsVisible(false); }

void GameScreenGui::SetSecondDrawControlVisible(bool visible) { drawControlB->SetVisible(visible); }

// There is no DeactivateAll here, unlike in ShowDrawPanel: of the panels, only the drawing overlay
// is switched off.
void GameScreenGui::ShowRacePanel() {
  DeactivateObject(drawOverlay.get());
  ActivateObject(racePanel.get());
  SetDrawControlsVisible(false);
}

// Undoes two of ShowRacePanel's steps, the race panel and the draw controls, but leaves the
// overlay off.
void GameScreenGui::ShowSinglePlayerRaceControls() {
  DeactivateObject(racePanel.get());
  SetDrawControlsVisible(true);
}

void GameScreenGui::ShowFinishPanel() {
  ShowResultPanel(GameState::GetPlayerCount() == 1 ? singleResultPanel.get() : multiResultPanel.get());
}

void GameScreenGui::ShowOnlineResultPanel() { ShowResultPanel(onlineResultPanel.get()); }

void GameScreenGui::ShowOnlineErrorPanel() { ShowResultPanel(onlineErrorPanel.get()); }

// The base goes first because it clears the whole screen; the common panel and the result panel
// are then laid on top of it.
void GameScreenGui::ShowResultPanel(engine::GameObject* panel) {
  ShowFinishBaseWith(nullptr);
  ActivateObject(finishCommonPanel.get());
  ActivateObject(panel);
}

// A null indicator gives the bare base, which the result panels and the level reload use.
void GameScreenGui::ShowFinishBaseWith(VGUIElement* indicator) {
  DeactivateAll();
  ActivateObject(finishBasePanel.get());
  if (indicator != nullptr) indicator->Show();
}

void GameScreenGui::ShowOnlineResult(NetworkHiscores& client) {
  MaterialCycler& pool = *flagMaterials;
  // The pool hands out pictures by key and position, so it is rewound for every reply. The own
  // flag below takes the first slot and must stay ahead of the line flags, which count on slot 1
  // onwards.
  pool.ResetIndex();
  rankLabel->SetText(std::to_string(client.GetRank()) + kRankSuffix);
  replyTimeLabel->SetText(engine::FormatFloat(client.GetReplyTime()) + kTimeUnit);
  infoLabel->SetText(kInfoPrefix + client.GetInfoText());
  ownFlag->SetMaterial(pool.GetMaterial(MaterialCycler::LowerCaseKey(client.GetOwnMaterialKey())));

  VGUITextList& lines = *onlineLines;
  lines.SetLines(client.GetLineTexts());
  // Counted after SetLines, because this number bounds both the marked row and the flags below.
  const int count = lines.LineCount();
  // The row number is 1-based; 0 and below count back from the last line,
  // never further back than the first. A number beyond the lines marks none.
  const int own = client.GetOwnLineNumber();
  if (own <= count) {
    // With 5 lines, row 2 gives index 1, row 0 gives -1 (the last line) and row -9 is held at -5
    // (the first). The subtraction is done in 64 bits so that the smallest int cannot overflow.
    const std::int64_t index = std::max(std::int64_t{own} - 1, -std::int64_t{count});
    if (VGUITextListLine* line = lines.GetLine(static_cast<int>(index))) MarkLine(*line);
  }

  // Line i takes pool slot i + 1 even when its flag is missing, so the
  // other flags keep their pictures.
  const std::vector<std::string>& keys = client.GetLineMaterialKeys();
  // Keys and lines may differ in number; the shorter of the two decides how many flags are set.
  const int flagged = std::min(static_cast<int>(keys.size()), count);
  for (int i = 0; i < flagged; ++i) {
    // Fetched before the line and its flag are checked, so a skipped line still uses up its slot.
    engine::Material* material =
        pool.GetMaterial(MaterialCycler::LowerCaseKey(keys[static_cast<std::size_t>(i)]));
    VGUITextListLine* line = lines.GetLine(i);
    if (line == nullptr) continue;
    // The cast gives null both when no element has that name and when the element is of another
    // kind, so one test covers both.
    auto* flag = dynamic_cast<VGUIRenderedElement*>(line->FindElement(FinishState::kFlagElementName));
    if (flag == nullptr) {
      engine::Debug::LogWarning("An online result line has no flag element: " + line->name());
      continue;
    }
    flag->SetMaterial(material);
  }
}

void GameScreenGui::ShowWaitingPanel() { ShowFinishBaseWith(&*waitingIndicator); }

void GameScreenGui::ShowMenuLoadingPanel() { ShowFinishBaseWith(&*menuLoadingIndicator); }

void GameScreenGui::ShowLineNotice(VGUIPopup& notice) {
  // The cast gives the list a single pointer type, as the opponent's notifier is a text notifier
  // and the others are plain popups.
  for (VGUIPopup* other : {lapsDonePopup.get(), lineFullPopup.get(), lineEndedPopup.get(),
                           missedStartPopup.get(), static_cast<VGUIPopup*>(opponentNotifier.get())}) {
    // The requested notice is left out, so one that is already up is not sent away just before it
    // is shown again.
    if (other != nullptr && other != &notice && other->shown) other->PlayHide();
  }
  notice.PlayShow();
}

void GameScreenGui::HideLineNotice(VGUIPopup& notice) {
  if (notice.shown) notice.PlayHide();
}

void GameScreenGui::MarkLine(VGUITextListLine& line) {
  // A missing label and a missing renderer both end as null here and share the warning below.
  engine::Renderer* renderer = line.label ? line.label->GetComponent<engine::Renderer>() : nullptr;
  if (renderer == nullptr) {
    engine::Debug::LogWarning("A list line has no label renderer to colour: " + line.name());
    return;
  }
  renderer->material()->set_color(engine::Color::red());
}

// The loading panel goes up before the runner is asked to load the menu scene.
void GameScreenGui::OnMenuPressed() {
  ShowMenuLoadingPanel();
  runner->LoadMenu();
}

// The same base as for the menu, but with the menu's loading indicator explicitly hidden, since
// the level and not the menu is being loaded.
void GameScreenGui::OnReloadLevelPressed() {
  ShowFinishBaseWith(nullptr);
  menuLoadingIndicator->Hide();
  runner->RestartLevel();
}

void GameScreenGui::OnRestartPressed() { runner->OnRestartPressed(); }

void GameScreenGui::OnRaceStartPanelPressed() { runner->ShowRaceStartPanel(); }

void GameScreenGui::OnGoPressed() { runner->OnGoPressed(); }

void GameScreenGui::OnPlayerPanelPressed() { runner->ShowPlayerPanel(); }

// Goes to the results phase directly, as the runner has no operation of its own for it.
void GameScreenGui::OnRetrySubmitPressed() { runner->finishState->RetrySubmit(); }
