#pragma once
// A button of the level list that shows one level: its title and laps, a lock
// (the disabled overlay) while its group is locked, and for a single player
// its medal once won and the score service's best time once there is one.
// Its message is the menu's level choice with the level's index.

#include <string_view>

#include "engine/scene/ref.hpp"
#include "game/level_data.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_material_switch.hpp"

class LevelButton : public VGUIButton {
 public:
  static void Describe(engine::TypeBuilder<LevelButton, VGUIButton>& type);

  // Follows the number of laps.
  static constexpr std::string_view kLapsSuffix = " laps";

  // The medal's material index is the level's result; the best time shows in
  // whole seconds, rounded down.
  void SetLevel(const LevelData& level);

  engine::Ref<VGUIMaterialSwitch> medal;
  engine::Ref<VGUILabel> lapsLabel;
  engine::Ref<VGUILabel> titleLabel;
  engine::Ref<VGUILabel> bestTimeLabel;
};
