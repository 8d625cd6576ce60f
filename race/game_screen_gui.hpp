#pragma once
// The race screen: a radio group whose children are the panels of the race
// phases (drawing, racing, results, online result, online error, waiting and
// loading). The race phases switch the panels through the Show operations;
// every frame it draws the drawing-speed meter and the time and lap texts;
// it fills the online result panel from the score service's reply; its
// button operations are the panel buttons' message targets and pass each
// press on to the runner. It is also the holder of the race screen's
// widgets that the race phases and the tutorial reach directly.

#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "online/network_hiscores.hpp"
#include "race/game_screen_runner.hpp"
#include "race/material_cycler.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_radio_group.hpp"
#include "widgets/vgui_rendered_element.hpp"
#include "widgets/vgui_text_list.hpp"
#include "widgets/vgui_text_notify.hpp"

class GameScreenGui : public VGUIRadioGroup {
 public:
  static void Describe(engine::TypeBuilder<GameScreenGui, VGUIRadioGroup>& type);

  static constexpr float meterSmoothing = 0.1f;
  static constexpr float meterGain = 2.5f;
  // Shown as the time while drawing: as wide as a race time.
  static constexpr const char* kTimePlaceholder = "--:--";
  static constexpr const char* kRankSuffix = ". in table";
  static constexpr const char* kInfoPrefix = "Online: ";
  // Follows a time in seconds, here and on the level buttons.
  static constexpr const char* kTimeUnit = "s";

  void Update() override;

  void ShowDrawPanel();
  void SetDrawControlsVisible(bool visible);
  void HideDrawControls();
  void SetSecondDrawControlVisible(bool visible);
  void ShowRacePanel();
  void ShowSinglePlayerRaceControls();
  void ShowFinishPanel();
  void ShowOnlineResultPanel();
  void ShowOnlineErrorPanel();
  // The own line number and the line flags are bounded by the list's lines:
  // a number beyond them marks no line, keys beyond them are not shown.
  void ShowOnlineResult(NetworkHiscores& client);
  void ShowWaitingPanel();
  void ShowMenuLoadingPanel();
  // The drawing's notices about the line (all laps drawn, line full, line ended, start missed) stand in
  // one place with the opponent's caption: the one shown takes the place of any other of them that is up.
  void ShowLineNotice(VGUIPopup& notice);
  // Sends the notice out when it is up.
  void HideLineNotice(VGUIPopup& notice);

  // Colours the label of a list line pure red (the player's own line). The
  // label keeps its own copy of the material, so other lines stay as they
  // are; a line without a label or a label without a renderer is logged and
  // left alone.
  static void MarkLine(VGUITextListLine& line);

  void OnMenuPressed();
  void OnReloadLevelPressed();
  void OnRestartPressed();
  void OnRaceStartPanelPressed();
  void OnGoPressed();
  void OnPlayerPanelPressed();
  void OnRetrySubmitPressed();

  engine::Ref<GameScreenRunner> runner;
  engine::Ref<engine::GameObject> guiRoot;
  engine::Ref<VGUITextNotify> hintNotifier;
  engine::Ref<VGUITextNotify> opponentNotifier;
  engine::Ref<engine::GameObject> drawPanel;
  engine::Ref<VGUILabel> timeLabel;
  engine::Ref<VGUILabel> lapLabel;
  // Its transform's local y scale is the meter value.
  engine::Ref<engine::Transform> speedMeter;
  engine::Ref<engine::Renderer> speedMeterRenderer;
  engine::Ref<engine::GameObject> drawOverlay;
  // Entry 0 for a single player, entry i + 1 for player i of several.
  std::vector<engine::Ref<VGUIPopup>> playerPopups;
  engine::Ref<VGUIElement> drawControlA;
  engine::Ref<VGUIElement> drawControlB;
  engine::Ref<VGUIPopup> lapsDonePopup;
  engine::Ref<VGUIPopup> lineFullPopup;
  // A wrong gate ended the turn before the line had drawn every lap.
  engine::Ref<VGUIPopup> lineEndedPopup;
  // A stroke before the line's first point that did not cross the start gate.
  engine::Ref<VGUIPopup> missedStartPopup;
  engine::Ref<VGUIPopup> raceStartPopup;
  engine::Ref<engine::GameObject> racePanel;
  engine::Ref<engine::GameObject> finishBasePanel;
  engine::Ref<engine::GameObject> finishCommonPanel;
  engine::Ref<engine::GameObject> multiResultPanel;
  engine::Ref<engine::GameObject> singleResultPanel;
  engine::Ref<VGUITextList> multiRankingList;
  engine::Ref<VGUITextList> singleRankingList;
  engine::Ref<VGUITextList> hiscoreLines;
  engine::Ref<VGUIElement> firstWinHidden;
  engine::Ref<VGUIElement> firstWinShown;
  engine::Ref<VGUIMaterialSwitch> resultMedal;
  engine::Ref<MaterialCycler> flagMaterials;
  engine::Ref<engine::GameObject> onlineResultPanel;
  engine::Ref<engine::GameObject> onlineErrorPanel;
  engine::Ref<VGUITextList> onlineLines;
  engine::Ref<VGUILabel> rankLabel;
  engine::Ref<VGUILabel> replyTimeLabel;
  engine::Ref<VGUILabel> infoLabel;
  engine::Ref<VGUIRenderedElement> ownFlag;
  engine::Ref<VGUIElement> menuLoadingIndicator;
  engine::Ref<VGUIElement> waitingIndicator;

 private:
  // Every panel hidden, then the finish base with the indicator (if any).
  void ShowFinishBaseWith(VGUIElement* indicator);
  // The finish base and the common finish panel with one result panel.
  void ShowResultPanel(engine::GameObject* panel);
};
