#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "app/demo_types.hpp"
#include "app/game_runner.hpp"
#include "engine/scene/engine_types.hpp"
#include "race/race_types.hpp"
#include "scores/scores_types.hpp"
#include "ui/ui_types.hpp"

int main(int argc, char** argv) {
  AppOptions options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const OptionError& error) {
    std::cerr << "slipmark: " << error.what() << "\n" << kUsage;
    return 1;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  const TypeRegistration registerTypes = [] {
    engine::RegisterEngineTypes();
    RegisterRaceTypes();
    RegisterScoresTypes();
    RegisterUiTypes();
    RegisterDemoTypes();
  };
  return options.headless ? RunHeadless(options, registerTypes) : RunWindowed(options, registerTypes);
}
