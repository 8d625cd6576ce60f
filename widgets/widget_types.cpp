/*
 * Makes the component classes known to the engine with one RegisterType call per class, and keeps
 * no state of its own. A new class needs its declaration visible here and a line in the function.
 * VGUIElement, VGUIRenderedElement and VGUIMessageElement have no include of their own: they
 * arrive through the headers of other widgets.
 */
#include "widgets/widget_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "widgets/clip_switcher.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/music_player.hpp"
#include "widgets/resource_debug_gui.hpp"
#include "widgets/sound_effects.hpp"
#include "widgets/sound_volume.hpp"
#include "widgets/trigger_sound.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_material_switch.hpp"
#include "widgets/vgui_option_cycler.hpp"
#include "widgets/vgui_pager.hpp"
#include "widgets/vgui_persistent_root.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_radio_group.hpp"
#include "widgets/vgui_text_input.hpp"
#include "widgets/vgui_text_list.hpp"
#include "widgets/vgui_text_list_line.hpp"
#include "widgets/vgui_text_notify.hpp"

void RegisterWidgetTypes() {
  // Base classes stand before the classes built on them: VGUIRenderedElement before VGUITextList,
  // VGUIButton before VGUITextInput, VGUIPopup before VGUITextNotify.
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
  engine::RegisterType<GeneralSoundEffects>();
  engine::RegisterType<SoundEffects>();
  engine::RegisterType<MusicPlayer>();
  engine::RegisterType<SoundVolume>();
  engine::RegisterType<TriggerSound>();
  engine::RegisterType<ClipSwitcher>();
  engine::RegisterType<ResourceDebugGUI>();
}
