/*
 * Ties a race-screen state to its machine, keeping a second pointer of the runner's own type
 * beside the owner link.
 */
#include "race/game_screen_state.hpp"

#include "engine/core/errors.hpp"
#include "race/game_screen_runner.hpp"

void GameScreenState::SetMachine(StateMachine* machine) {
  auto* raceRunner = dynamic_cast<GameScreenRunner*>(machine);
  // A null machine also casts to null, so the machine itself is tested to tell clearing from a
  // wrong type.
  if (machine != nullptr && raceRunner == nullptr) {
    throw engine::ArgumentError("a race-screen state can only be registered with the race scene runner");
  }
  owner = machine;
  runner = raceRunner;
}
