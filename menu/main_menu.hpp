#pragma once
// The menu scene's screen: a radio group whose children are its panels (main,
// level list, race mode, extra and name). The player picks the number of
// players, gives a name the first time (asked before the level list while
// none is saved; blanks are a name, only the empty text is none), picks a
// level, and for a won level in single player how to race it; the menu then
// writes the level and the race mode into GameState and loads the level's
// scene. Its buttons reach it by messages named like its operations.
//
// After a race the menu resumes at the level list for the same number of
// players: raceStartCount, which lasts for the run, tells a return from the
// first showing, which stays on the scene's initial panel.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "menu/level_button.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_radio_group.hpp"

class MainMenu : public VGUIRadioGroup {
 public:
  static void Describe(engine::TypeBuilder<MainMenu, VGUIRadioGroup>& type);

  // The radio group's wake-up, then the race modes reset (before any saved
  // result is read), the extra item removed unless GameState shows it, the
  // saved name looked up, and after a race straight on to the player count.
  void Awake() override;

  // 1 is a single player, anything else that many players. Goes on to the
  // name panel while the name is asked first, otherwise to the level list
  // with the locks computed from the saved results.
  void SetPlayerCount(int count);
  // The name input's message: the name is saved by then.
  void OnNameEntered();
  // Multiplayer starts at once; a single player races a level that is not won
  // against its built-in line, and chooses the mode of a won one.
  void OnLevelPressed(int index);

  void StartBuiltinLineRace();
  // No race mode: the player races alone.
  void StartPlainRace();
  void StartLocalBestRace();
  void StartOnlineBestRace();
  // Hides every panel, counts the start, shows the loading indicator and loads
  // the current level's scene; the race modes set before stay for it.
  void StartRace();

  // Clears the race modes.
  void ShowMainPanel();
  // Its button is disabled while the name is asked before the level list.
  void ShowNamePanel();
  void ShowExtraPanel();
  // Button i shows level i; in multiplayer the first level's button is hidden.
  void ShowLevelList();

  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> levelListPanel;
  engine::Ref<engine::GameObject> modePanel;
  engine::Ref<engine::GameObject> extraPanel;
  engine::Ref<engine::GameObject> namePanel;
  engine::Ref<engine::Component> extraItem;
  // At most one a level of the table.
  std::vector<engine::Ref<LevelButton>> levelButtons;
  engine::Ref<VGUIElement> loadingIndicator;
  engine::Ref<VGUIButton> namePanelButton;
  // Run time: no name was saved at wake-up and none has been entered since.
  bool askNameFirst = false;

  // Races started from the menu in this run; it only grows.
  static inline int raceStartCount = 0;
};
