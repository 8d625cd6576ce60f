/*
 * Keeps a state's links and active flag; CheckTransition leaves the change to the owner, whose
 * ChangeState calls Exit and Enter.
 */
#include "game/state.hpp"

#include "engine/core/errors.hpp"
#include "game/state_machine.hpp"

void State::SetMachine(StateMachine* machine) { owner = machine; }

void State::Enter() { active = true; }

void State::Exit() { active = false; }

void State::SetNextState(State* state) { next = state; }

void State::CheckTransition() {
  // Tested first, so a state without a successor needs no machine.
  if (next == nullptr) return;
  if (owner == nullptr)
    throw engine::NullReferenceError("a state without a machine cannot change to its successor");
  owner->ChangeState(*next);
}
