/*
 * Adds three component classes to the type registry, needed before a scene names them.
 */
#include "game/game_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "game/progress_reset.hpp"
#include "game/state_machine.hpp"
#include "game/timer.hpp"

void RegisterGameTypes() {
  engine::RegisterType<StateMachine>();
  engine::RegisterType<ProgressReset>();
  engine::RegisterType<Timer>();
}
