#pragma once
// A race-screen phase that does nothing of its own; scene set-ups may use it
// as a resting phase.

#include "race/game_screen_state.hpp"

class IdleState : public GameScreenState {
 public:
  IdleState() = default;
};
