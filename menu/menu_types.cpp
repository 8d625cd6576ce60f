/*
 * Makes the menu's component classes known to the engine, one registration for each class.
 */
#include "menu/menu_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "menu/cursor_toggle.hpp"
#include "menu/device_settings_init.hpp"
#include "menu/empty_hooks.hpp"
#include "menu/empty_script.hpp"
#include "menu/empty_tail_script.hpp"
#include "menu/empty_widget_script.hpp"
#include "menu/gui_keyboard.hpp"
#include "menu/level_button.hpp"
#include "menu/level_column.hpp"
#include "menu/main_menu.hpp"
#include "menu/scene_loader.hpp"

// A new menu component needs its include and its line here. VGUIRadioGroup and VGUIButton, the
// bases of MainMenu and LevelButton, are not registered by this function.
void RegisterMenuTypes() {
  engine::RegisterType<MainMenu>();
  engine::RegisterType<LevelButton>();
  engine::RegisterType<LevelColumn>();
  engine::RegisterType<SceneLoader>();
  engine::RegisterType<DeviceSettingsInit>();
  engine::RegisterType<CursorToggle>();
  engine::RegisterType<EmptyScript>();
  engine::RegisterType<EmptyWidgetScript>();
  engine::RegisterType<EmptyTailScript>();
  engine::RegisterType<EmptyHooks>();
  engine::RegisterType<GuiKeyboard>();
}
