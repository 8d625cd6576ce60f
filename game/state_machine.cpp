/*
 * Switches between registered states and passes the hooks on to the current one. Register fills
 * states_, ChangeState looks its target up there, and the forwarding calls go through current,
 * which is null until the first change.
 */
#include "game/state_machine.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/scene/type_builder.hpp"

void StateMachine::Describe(engine::TypeBuilder<StateMachine, engine::MonoBehaviour>& type) {
  type.Name("StateMachine").Operation("CheckTransition", &StateMachine::CheckTransition);
}

void StateMachine::ChangeState(State& state) {
  const bool registered = std::find(states_.begin(), states_.end(), &state) != states_.end();
  // Checked before Exit, so a refused change leaves the current state as it was.
  if (!registered)
    throw engine::ArgumentError("a state machine can only change to a state registered with it");
  if (current != nullptr) current->Exit();
  // Set before Enter, so an Enter that itself calls ChangeState exits this state, not the old one.
  current = &state;
  state.Enter();
}

void StateMachine::CheckTransition() {
  if (current != nullptr) current->CheckTransition();
}

void StateMachine::UpdateState() {
  if (current != nullptr) current->Update();
}

void StateMachine::FixedUpdateState() {
  if (current != nullptr) current->FixedUpdate();
}
