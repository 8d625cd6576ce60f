// Written by tools/coursegen from assets/courses/; do not edit. Each level is its course's
// description's, in the order of assets/courses/levels.json.

#include "game/game_state.hpp"

std::array<LevelData, GameState::kLevelCount> GameState::levels = {
    LevelData("Meadow", "Meadow", false, 2, false),
    LevelData("Harbour", "Harbour Loop", false, 5, false),
    LevelData("Quarry", "Quarry Run", false, 2, false),
    LevelData("Orchard", "Orchard Lane", false, 2, false),
    LevelData("Dunes", "Dune Sprint", false, 2, false),
    LevelData("Glacier", "Glacier Pass", false, 3, false),
    LevelData("Canyon", "Red Canyon", false, 2, false),
    LevelData("Docklands", "Docklands Circuit", false, 5, false),
    LevelData("Vineyard", "Vineyard Hills", false, 2, false),
    LevelData("Lighthouse", "Lighthouse Point", true, 2, false),
    LevelData("Marsh", "Misty Marsh", false, 3, false),
    LevelData("Foundry", "Old Foundry", false, 2, false),
    LevelData("Terraces", "Rice Terraces", false, 2, false),
    LevelData("Boulevard", "Night Boulevard", false, 2, false),
    LevelData("Summit", "Summit Climb", false, 2, false),
    LevelData("Lagoon", "Blue Lagoon", false, 3, false),
    LevelData("Rooftops", "City Rooftops", false, 2, false),
    LevelData("Badlands", "Badlands Drift", false, 2, false),
    LevelData("Causeway", "Tidal Causeway", false, 2, false),
    LevelData("Volcano", "Volcano Rim", true, 3, false),
};
