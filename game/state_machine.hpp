#pragma once
// A script component that holds the current phase, switches phases and
// forwards the per-frame hooks to the current one. A state registered by
// unique_ptr is owned by the machine for its lifetime; one registered by
// reference stays its caller's, who keeps it alive as long as the machine.
//
// A change requested from inside a hook of the current state runs the old
// state's Exit and the new state's Enter at once; the hook then finishes on
// the old state object (still alive, being owned here), and the next
// forwarded hook goes to the new state.

#include <memory>
#include <vector>

#include "engine/scene/mono_behaviour.hpp"
#include "game/state.hpp"

class StateMachine : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<StateMachine, engine::MonoBehaviour>& type);

  // Tells the state its machine and takes it over; it does not become current.
  // A state that refuses the machine is not kept.
  template <class S>
  S& Register(std::unique_ptr<S> state) {
    S& registered = Register(*state);
    owned_.push_back(std::move(state));
    return registered;
  }
  template <class S>
  S& Register(S& state) {
    state.SetMachine(this);
    states_.push_back(&state);
    return state;
  }

  // Exit of the current state (if any), then Enter of the given one, which
  // may be the current one. A state not registered with this machine is an
  // ArgumentError, so the machine never points at a state it does not keep.
  void ChangeState(State& state);
  // The current state's own CheckTransition; nothing before the first change.
  void CheckTransition();
  void UpdateState();
  void FixedUpdateState();

  State* current = nullptr;

 private:
  std::vector<State*> states_;
  std::vector<std::unique_ptr<State>> owned_;
};
