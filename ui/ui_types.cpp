/*
 * Makes the components of the widget kit, the sound scripts and the race screen known to the
 * engine, with one RegisterType call per class. A new component class needs its header included
 * above and a line of its own in the list.
 */
#include "ui/ui_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "ui/clip_switcher.hpp"
#include "ui/game_screen_gui.hpp"
#include "ui/general_sound_effects.hpp"
#include "ui/music_player.hpp"
#include "ui/sound_effects.hpp"
#include "ui/sound_volume.hpp"
#include "ui/trigger_sound.hpp"
#include "ui/tutorial.hpp"
#include "ui/vgui_button.hpp"
#include "ui/vgui_label.hpp"
#include "ui/vgui_material_switch.hpp"
#include "ui/vgui_option_cycler.hpp"
#include "ui/vgui_pager.hpp"
#include "ui/vgui_persistent_root.hpp"
#include "ui/vgui_popup.hpp"
#include "ui/vgui_radio_group.hpp"
#include "ui/vgui_text_input.hpp"
#include "ui/vgui_text_list.hpp"
#include "ui/vgui_text_list_line.hpp"
#include "ui/vgui_text_notify.hpp"

void RegisterUiTypes() {
  // The widget bases come first, each ahead of the class derived from it: element, rendered
  // element, message element, button. VGUIOptionCycler, a kind of button, follows further down.
  engine::RegisterType<VGUIElement>();
  engine::RegisterType<VGUIRenderedElement>();
  engine::RegisterType<VGUIMessageElement>();
  engine::RegisterType<VGUIButton>();
  engine::RegisterType<VGUILabel>();
  engine::RegisterType<VGUIMaterialSwitch>();
  engine::RegisterType<VGUIPersistentRoot>();
  engine::RegisterType<VGUIRadioGroup>();
  engine::RegisterType<VGUIPager>();
  engine::RegisterType<VGUIPopup>();
  engine::RegisterType<VGUITextNotify>();
  engine::RegisterType<VGUITextList>();
  engine::RegisterType<VGUITextListLine>();
  engine::RegisterType<VGUITextInput>();
  engine::RegisterType<VGUIOptionCycler>();
  // The same order holds here: GeneralSoundEffects is the base that SoundEffects names in its
  // Describe.
  engine::RegisterType<GeneralSoundEffects>();
  engine::RegisterType<SoundEffects>();
  engine::RegisterType<MusicPlayer>();
  engine::RegisterType<SoundVolume>();
  engine::RegisterType<TriggerSound>();
  engine::RegisterType<ClipSwitcher>();
  engine::RegisterType<GameScreenGui>();
  engine::RegisterType<Tutorial>();
}
