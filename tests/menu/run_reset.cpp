/*
 * Puts the static settings kept by the game state, menu and widgets back to their starting values.
 */
#include "tests/menu/run_reset.hpp"

#include "game/game_state.hpp"
#include "menu/main_menu.hpp"
#include "widgets/vgui_element.hpp"

namespace menu_test {

void ResetRun() {
  GameState::ResetModes();
  GameState::SetSinglePlayer();
  GameState::SelectLevelByIndex(0);
  MainMenu::raceStartCount = 0;
  VGUIElement::inputLocked = false;
}

}  // namespace menu_test
