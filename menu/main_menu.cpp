/*
 * Leads the player from panel to panel until a level's scene loads, with the choices held in
 * GameState rather than here. Choosing a player count opens the level list, by way of the name
 * panel while a name is still needed. A level press then either starts a race or offers the race
 * modes. Each way of starting ends in StartRace, so the level and mode must be set before it.
 */
#include "menu/main_menu.hpp"

#include <string>

#include "engine/scene/application.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "game/level_data.hpp"
#include "widgets/vgui_text_input.hpp"

void MainMenu::Describe(engine::TypeBuilder<MainMenu, VGUIRadioGroup>& type) {
  type.Name("MainMenu")
      .Field("mainPanel", &MainMenu::mainPanel)
      .Field("levelListPanel", &MainMenu::levelListPanel)
      .Field("modePanel", &MainMenu::modePanel)
      .Field("extraPanel", &MainMenu::extraPanel)
      .Field("namePanel", &MainMenu::namePanel)
      .Field("extraItem", &MainMenu::extraItem)
      .Field("levelButtons", &MainMenu::levelButtons)
      .Field("loadingIndicator", &MainMenu::loadingIndicator)
      .Field("namePanelButton", &MainMenu::namePanelButton)
      .Operation("SetPlayerCount", &MainMenu::SetPlayerCount)
      .Operation("OnNameEntered", &MainMenu::OnNameEntered)
      .Operation("OnLevelPressed", &MainMenu::OnLevelPressed)
      .Operation("StartBuiltinLineRace", &MainMenu::StartBuiltinLineRace)
      .Operation("StartPlainRace", &MainMenu::StartPlainRace)
      .Operation("StartLocalBestRace", &MainMenu::StartLocalBestRace)
      .Operation("StartOnlineBestRace", &MainMenu::StartOnlineBestRace)
      .Operation("StartRace", &MainMenu::StartRace)
      .Operation("ShowMainPanel", &MainMenu::ShowMainPanel)
      .Operation("ShowNamePanel", &MainMenu::ShowNamePanel)
      .Operation("ShowExtraPanel", &MainMenu::ShowExtraPanel)
      .Operation("ShowLevelList", &MainMenu::ShowLevelList);
}

void MainMenu::Awake() {
  VGUIRadioGroup::Awake();
  GameState::ResetModes();
  if (!GameState::showMenuExtra && extraItem) engine::Object::Destroy(&extraItem->gameObject());
  // Looked up before the call below, which branches on it. A missing name falls back to the empty
  // string, so it counts the same as an empty saved one.
  askNameFirst = VGUITextInput::GetSaved(std::string(GameState::playerNameKey), std::string()).empty();
  // The count is static, so it outlives this component; replaying the stored player count takes
  // the same path as a button press.
  if (raceStartCount > 0) SetPlayerCount(GameState::GetPlayerCount());
}

void MainMenu::SetPlayerCount(int count) {
  if (count == 1) {
    GameState::SetSinglePlayer();
  } else {
    GameState::SetPlayerCount(count);
  }
  // The count is already stored at this point, so OnNameEntered can read it back and carry on
  // where this return left off.
  if (askNameFirst) {
    ShowNamePanel();
    return;
  }
  // Must precede ShowLevelList, whose buttons copy each level's locked state when they are filled.
  GameState::ComputeLocks();
  Select(levelListPanel.get());
  ShowLevelList();
}

void MainMenu::OnNameEntered() {
  if (askNameFirst) {
    // Cleared before the call, which would otherwise show the name panel again. Later visits to
    // the panel take the other branch, back to the main panel.
    askNameFirst = false;
    SetPlayerCount(GameState::GetPlayerCount());
  } else {
    ShowMainPanel();
  }
}

void MainMenu::OnLevelPressed(int index) {
  // Selected first because the result test below and StartRace both read the current level. A
  // single player's result of 0 starts the race at once; 1 or more opens the mode panel.
  GameState::SelectLevelByIndex(index);
  if (GameState::IsMultiplayer()) {
    StartRace();
  } else if (GameState::GetCurrentLevel().result >= 1) {
    Select(modePanel.get());
  } else {
    StartBuiltinLineRace();
  }
}

void MainMenu::StartBuiltinLineRace() {
  GameState::SetRaceBuiltinLine();
  StartRace();
}

// Sets no mode itself, so it relies on the reset done in Awake or ShowMainPanel.
void MainMenu::StartPlainRace() { StartRace(); }

void MainMenu::StartLocalBestRace() {
  GameState::SetRaceLocalBest();
  StartRace();
}

void MainMenu::StartOnlineBestRace() {
  GameState::SetRaceOnlineBest();
  StartRace();
}

void MainMenu::StartRace() {
  DeactivateAll();
  // Counted before the load, so the next menu's Awake sees it.
  ++raceStartCount;
  loadingIndicator->Show();
  engine::Application::LoadLevel(GameState::GetCurrentLevel().key);
}

void MainMenu::ShowMainPanel() {
  GameState::ResetModes();
  Select(mainPanel.get());
}

void MainMenu::ShowNamePanel() {
  Select(namePanel.get());
  // Set at each showing, because the same panel serves the forced first entry and later changes.
  namePanelButton->SetDisabled(askNameFirst);
}

void MainMenu::ShowExtraPanel() { Select(extraPanel.get()); }

void MainMenu::ShowLevelList() {
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    levelButtons[i]->SetLevel(GameState::GetLevel(static_cast<int>(i)));
  }
  // The emptiness test matters because front() needs an element.
  if (GameState::IsMultiplayer() && !levelButtons.empty()) levelButtons.front()->Hide();
}
