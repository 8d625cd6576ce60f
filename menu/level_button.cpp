#include "menu/level_button.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_gui.hpp"

namespace {

// Plain digits however large the time: printf's whole-number form has no
// decimal point to localise and never overflows, unlike a cut to an integer.
std::string WholeSeconds(float seconds) {
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.0f", std::floor(static_cast<double>(seconds)));
  return digits;
}

}  // namespace

void LevelButton::Describe(engine::TypeBuilder<LevelButton, VGUIButton>& type) {
  type.Name("LevelButton")
      .Field("medal", &LevelButton::medal)
      .Field("lapsLabel", &LevelButton::lapsLabel)
      .Field("titleLabel", &LevelButton::titleLabel)
      .Field("bestTimeLabel", &LevelButton::bestTimeLabel);
}

void LevelButton::SetLevel(const LevelData& level) {
  SetDisabled(level.locked);
  titleLabel->SetText(level.title);
  lapsLabel->Show();
  lapsLabel->SetText(std::to_string(level.laps) + std::string(kLapsSuffix));
  // Medals and best times are a single player's.
  if (GameState::IsMultiplayer()) {
    bestTimeLabel->Hide();
    medal->Hide();
    return;
  }
  if (level.result < 1) {
    medal->Hide();
  } else {
    medal->Show();
    medal->SetMaterialIndex(level.result);
  }
  if (level.bestTime < 0.0f) {
    bestTimeLabel->Hide();
  } else {
    bestTimeLabel->Show();
    bestTimeLabel->SetText(WholeSeconds(level.bestTime) + GameScreenGui::kTimeUnit);
  }
}
