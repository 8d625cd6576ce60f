// The race scene's phases on their runner, and the plain machine refusing them.

#include "race/game_screen_state.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/errors.hpp"
#include "engine/scene/game_object.hpp"
#include "game/state_machine.hpp"
#include "race/game_screen_runner.hpp"
#include "race/idle_state.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;

// Loads a scene with a plain StateMachine and a GameScreenRunner and offers a race-screen state to
// both. Registering with the runner sets the state's owner and runner links together, and a null
// machine clears both. The plain machine is refused with an ArgumentError, which must leave the
// links as they were and the machine without the state.
class GameScreenStateTest : public testing_support::EngineTest {
 protected:
  GameScreenStateTest() {
    RegisterRaceTypes();
    WriteScene("s", R"({"objects": [
      {"id": "machine", "components": [{"type": "StateMachine"}]},
      {"id": "runner", "components": [{"type": "GameScreenRunner"}]}
    ]})");
    Load("s");
    machine = GameObject::Find("machine")->GetComponent<StateMachine>();
  }

  StateMachine* machine = nullptr;
};

TEST_F(GameScreenStateTest, RaceScreenStatesKnowTheirRunner) {
  auto* runner = GameObject::Find("runner")->GetComponent<GameScreenRunner>();
  IdleState& idle = runner->Register(std::make_unique<IdleState>());
  EXPECT_EQ(idle.owner, runner);
  EXPECT_EQ(idle.runner, runner);
  EXPECT_FALSE(idle.active);

  EXPECT_THROW(idle.SetMachine(machine), engine::ArgumentError);
  EXPECT_EQ(idle.owner, runner) << "a refused machine changes neither link";

  idle.SetMachine(nullptr);
  EXPECT_EQ(idle.owner, nullptr);
  EXPECT_EQ(idle.runner, nullptr);
}

// Tells when it is destroyed, so a test can see whether a machine kept it.
class WatchedIdleState : public IdleState {
 public:
  explicit WatchedIdleState(bool& destroyed) : destroyed_(destroyed) {}
  ~WatchedIdleState() override { destroyed_ = true; }

 private:
  // Refers to a flag in the test's body, because the state itself is gone by the time the flag is
  // read.
  bool& destroyed_;
};

TEST_F(GameScreenStateTest, ARefusedRegistrationKeepsNothing) {
  bool destroyed = false;
  // Ownership moves into Register, so the state has to be destroyed by the time the exception
  // arrives here.
  EXPECT_THROW(machine->Register(std::make_unique<WatchedIdleState>(destroyed)), engine::ArgumentError);
  EXPECT_TRUE(destroyed) << "a race-screen state the plain machine refused must not stay in it";
}

}  // namespace
