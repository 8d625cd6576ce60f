#pragma once
// The race scene's runner: the state machine whose phases are the race
// screen's states.

#include "race/state_machine.hpp"

class GameScreenRunner : public StateMachine {
 public:
  static void Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type);
};
