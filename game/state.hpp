#pragma once
// One phase of a machine of phases: two per-frame hooks, an enter and an exit
// operation, and an optional successor to hand over to without knowing which
// phase it is. The base hooks do nothing; the base enter and exit only keep
// `active` up to date, and an overriding phase that reads `active` sets it in
// its own Enter.
//
// A state is owned by the machine it is registered with (StateMachine::
// Register takes it over), so its back link to the machine, and the links
// between the states of one machine, live exactly as long as the states.

class StateMachine;

class State {
 public:
  State() = default;
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual void SetMachine(StateMachine* machine);
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void Enter();
  virtual void Exit();

  void SetNextState(State* state);
  // Changes the machine to the successor, which stays linked; nothing
  // without one. A successor but no machine is a NullReferenceError.
  void CheckTransition();

  StateMachine* owner = nullptr;
  State* next = nullptr;
  bool active = false;
};
