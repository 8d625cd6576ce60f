#pragma once
// A phase of the race scene: a State that also knows its machine as the race
// scene runner.

#include "game/state.hpp"

class GameScreenRunner;

class GameScreenState : public State {
 public:
  GameScreenState() = default;

  // The machine must be the race scene runner (ArgumentError otherwise, and
  // neither link changes); none clears both links.
  void SetMachine(StateMachine* machine) override;

  GameScreenRunner* runner = nullptr;
};
