#include <iostream>
#include <string>
#include <vector>

#include "app/all_types.hpp"
#include "app/app_options.hpp"
#include "app/game_runner.hpp"
#include "game/game_state.hpp"
#include "game/level_data.hpp"

namespace {

// A run that starts in a level's scene starts the level as the menu does:
// the run's modes reset and the level selected before its scene loads, so
// that its scores and results are kept under the level's own keys.
void PrepareLevelStart(const std::string& scene) {
  for (const LevelData& level : GameState::GetLevels()) {
    if (level.key != scene) continue;
    GameState::ResetModes();
    GameState::SelectLevel(level);
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const OptionError& error) {
    std::cerr << "slipmark: " << error.what() << "\n" << kUsage;
    return 1;
  }
  if (options.help) {
    std::cout << HelpText();
    return 0;
  }
  PrepareLevelStart(options.scene);
  return options.headless ? RunHeadless(options, RegisterAllTypes) : RunWindowed(options, RegisterAllTypes);
}
