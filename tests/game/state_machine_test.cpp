// Phases and their machine: hook forwarding, enter/exit order, successors.

#include "game/state_machine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/scene/game_object.hpp"
#include "game/game_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;

// Writes every call into a shared journal as "<name>.<call>".
class JournalState : public State {
 public:
  // The journal is held by reference, so it must outlive every state that writes to it.
  JournalState(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  // The entry is written before the callback runs, so a change made inside the callback is
  // journalled after "Update".
  void Update() override {
    journal_.push_back(name_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { journal_.push_back(name_ + ".FixedUpdate"); }
  // The base call has to stay in both hooks: the tests read `active`, which this class never sets
  // itself.
  void Enter() override {
    State::Enter();
    journal_.push_back(name_ + ".Enter");
  }
  void Exit() override {
    State::Exit();
    journal_.push_back(name_ + ".Exit");
  }
  std::function<void()> onUpdate;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

class StateMachineTest : public testing_support::EngineTest {
 protected:
  // The game types are registered before the scene is loaded, because the scene names the
  // component type by its text. The machine takes ownership of both states; `a` and `b` only point
  // at them.
  StateMachineTest() {
    RegisterGameTypes();
    WriteScene("s", R"({"objects": [
      {"id": "machine", "components": [{"type": "StateMachine"}]}
    ]})");
    Load("s");
    machine = GameObject::Find("machine")->GetComponent<StateMachine>();
    a = &machine->Register(std::make_unique<JournalState>("a", journal));
    b = &machine->Register(std::make_unique<JournalState>("b", journal));
  }
  // Joins the entries with spaces and empties the journal, so each check sees just the calls made
  // since the previous one.
  std::string Journal() {
    std::string text;
    for (const std::string& line : journal) text += (text.empty() ? "" : " ") + line;
    journal.clear();
    return text;
  }

  std::vector<std::string> journal;
  StateMachine* machine = nullptr;
  JournalState* a = nullptr;
  JournalState* b = nullptr;
};

TEST_F(StateMachineTest, NothingHappensBeforeTheFirstChange) {
  EXPECT_EQ(a->owner, machine);
  machine->UpdateState();
  machine->FixedUpdateState();
  machine->CheckTransition();
  EXPECT_EQ(machine->current, nullptr);
  EXPECT_EQ(Journal(), "");
}

TEST_F(StateMachineTest, ChangesExitTheOldStateThenEnterTheNewOne) {
  machine->ChangeState(*a);
  EXPECT_EQ(Journal(), "a.Enter");
  EXPECT_TRUE(a->active);

  machine->ChangeState(*b);
  EXPECT_EQ(Journal(), "a.Exit b.Enter");
  EXPECT_FALSE(a->active);

  // Changing to the current state is not skipped: it is left and entered again.
  machine->ChangeState(*b);
  EXPECT_EQ(Journal(), "b.Exit b.Enter");
  EXPECT_TRUE(b->active);

  machine->UpdateState();
  machine->FixedUpdateState();
  EXPECT_EQ(Journal(), "b.Update b.FixedUpdate");
}

// Following a successor does not use it up. With a and b linked to each other, two checks lead
// from a to b and back, and a still names b afterwards.
TEST_F(StateMachineTest, SuccessorsAreFollowedAndStayLinked) {
  machine->ChangeState(*a);
  a->CheckTransition();
  EXPECT_EQ(machine->current, a) << "no successor: no change";
  a->SetNextState(b);
  b->next = a;
  machine->CheckTransition();
  machine->CheckTransition();
  EXPECT_EQ(Journal(), "a.Enter a.Exit b.Enter b.Exit a.Enter");
  EXPECT_EQ(a->next, b);
}

// The change happens inside the call, so b is entered while a's callback is still running. Code
// after `CheckTransition` in an update therefore runs in a state that has already been left. The
// second `UpdateState` goes to b alone.
TEST_F(StateMachineTest, AChangeInsideUpdateTakesEffectBeforeUpdateReturns) {
  machine->ChangeState(*a);
  a->SetNextState(b);
  a->onUpdate = [this] {
    a->CheckTransition();
    journal.push_back("a.Update.returns");
  };
  machine->UpdateState();
  machine->UpdateState();
  EXPECT_EQ(Journal(), "a.Enter a.Update a.Exit b.Enter a.Update.returns b.Update");
}

TEST_F(StateMachineTest, TheResultsDelayedCallReachesTheMachineByName) {
  machine->ChangeState(*a);
  a->SetNextState(b);
  // The method is found by its text, so renaming `CheckTransition` means changing this string and
  // others like it. The delay runs out between the 20th and the 40th frame.
  machine->Invoke("CheckTransition", 0.5f);
  RunFrames(20);
  EXPECT_EQ(machine->current, a);
  RunFrames(20);
  EXPECT_EQ(machine->current, b);
}

// The refusal comes before any hook is called, so the machine is left as it was.
TEST_F(StateMachineTest, OnlyItsOwnStatesCanBecomeCurrent) {
  JournalState stranger("stranger", journal);
  EXPECT_THROW(machine->ChangeState(stranger), engine::ArgumentError);
  EXPECT_EQ(machine->current, nullptr);
  EXPECT_EQ(Journal(), "");
}

// The machine keeps only a reference here, so the caller must keep the state alive while it is in
// use. The final change makes a current before the local state goes out of scope.
TEST_F(StateMachineTest, AStateRegisteredByReferenceStaysItsOwners) {
  JournalState borrowed("borrowed", journal);
  EXPECT_EQ(&machine->Register(borrowed), &borrowed);
  EXPECT_EQ(borrowed.owner, machine);
  machine->ChangeState(borrowed);
  EXPECT_EQ(Journal(), "borrowed.Enter");
  machine->ChangeState(*a);
  EXPECT_EQ(Journal(), "borrowed.Exit a.Enter");
}

// This state was never registered and so has no owner. With a successor set it needs one, and the
// check throws instead of doing nothing.
TEST_F(StateMachineTest, ASuccessorWithoutAMachineIsANullReference) {
  JournalState loose("loose", journal);
  loose.SetNextState(a);
  EXPECT_THROW(loose.CheckTransition(), engine::NullReferenceError);
}

}  // namespace
