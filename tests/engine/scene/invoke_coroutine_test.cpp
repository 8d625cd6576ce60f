// Delayed calls by name and coroutines, in game time.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/coroutine.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::LogLevel;
using engine::Time;

class Delayed : public testing_support::EngineTest {
 protected:
  // Both objects carry a Probe, so calls on one can be told from calls on the other. The journal
  // is cleared last to drop the lines written by loading.
  Delayed() {
    RegisterTestTypes();
    WriteScene("s", R"({"objects": [
      {"id": "a", "components": [{"type": "Probe"}, {"type": "LoudGreeter"}]},
      {"id": "b", "components": [{"type": "Probe"}]}
    ]})");
    Load("s");
    a = GameObject::Find("a")->GetComponent<Probe>();
    b = GameObject::Find("b")->GetComponent<Probe>();
    Journal::Clear();
  }
  // Frames of 0.1 s, so times read easily.
  void Tenths(int frames) { RunFrames(frames, 0.1); }
  // Journal lines other than the per-frame handlers.
  static std::string Events() {
    std::string text;
    for (const std::string& line : Journal::Lines()) {
      // Matches FixedUpdate, Update and LateUpdate alike, so the expected texts hold only the
      // events a test caused.
      if (line.find("Update") != std::string::npos) continue;
      text += (text.empty() ? "" : " ") + line;
    }
    return text;
  }
  Probe* a = nullptr;
  Probe* b = nullptr;
};

TEST_F(Delayed, CallsRunInDueTimeOrderWithTiesInRequestOrder) {
  a->Invoke("TakeIntMissing", 0.1f);
  // Asked for before the calls at 0.2 s but due later, so it must come last. The four calls due at
  // 0.2 s keep their request order, even across different components.
  b->Invoke("Ping", 0.3f);
  a->Invoke("Ping", 0.2f);
  b->Invoke("Ping", 0.2f);
  a->Invoke("Ping", 0.2f);
  GameObject::Find("a")->GetComponent<LoudGreeter>()->Invoke("Greet", 0.2f);
  Tenths(1);
  EXPECT_EQ(Events(), "");
  Tenths(1);
  EXPECT_EQ(Events(), "a.Ping b.Ping a.Ping a.LoudGreeter.Greet");
  Tenths(1);
  EXPECT_EQ(Events(), "a.Ping b.Ping a.Ping a.LoudGreeter.Greet b.Ping");
  EXPECT_EQ(log().Count(LogLevel::Error, "Invoke 'TakeIntMissing': no operation of that name"), 1);
}

TEST_F(Delayed, ADelayOfZeroNeverRunsInsideTheRequest) {
  a->When("Ping") = [](Probe& self) {
    // The hook removes itself first, so the second Ping does not ask for a third.
    self.When("Ping") = nullptr;
    self.Invoke("Ping", 0.0f);  // from inside a delayed call: the next dispatch, not this one
  };
  a->Invoke("Ping", 0.0f);
  EXPECT_EQ(Events(), "");
  Tenths(1);
  EXPECT_EQ(Events(), "a.Ping");
  Tenths(1);
  EXPECT_EQ(Events(), "a.Ping a.Ping");
}

TEST_F(Delayed, CallsFireOnDisabledComponentsAndInactiveObjectsButDieWithTheComponent) {
  a->Invoke("Ping", 0.1f);
  b->Invoke("Ping", 0.1f);
  // Both calls are already pending when a is disabled and b's object is made inactive. Neither
  // step cancels them.
  a->set_enabled(false);
  b->gameObject().set_active(false);
  Tenths(1);
  EXPECT_EQ(Events(), "a.OnDisable b.OnDisable a.Ping b.Ping");
  Journal::Clear();
  a->Invoke("Ping", 0.1f);
  engine::Object::Destroy(a);
  Tenths(2);
  // a was already disabled, so destroying it adds no OnDisable line, and its pending Ping never
  // appears.
  EXPECT_EQ(Events(), "");
}

TEST_F(Delayed, CancelByNameOrAllOnOneComponentOnly) {
  a->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.2f);
  a->Invoke("Fail", 0.1f);
  b->Invoke("Ping", 0.1f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  // Cancelling by name removes both pending Pings and leaves Fail. The call without a name then
  // clears the rest of a's calls, but not b's.
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_TRUE(a->IsInvoking("Fail"));
  a->CancelInvoke();
  EXPECT_FALSE(a->IsInvoking("Fail"));
  Tenths(3);
  EXPECT_EQ(Events(), "b.Ping");
}

TEST_F(Delayed, AnOperationWithAParameterCannotBeInvoked) {
  a->Invoke("TakeInt", 0.1f);
  // The request is refused when it is made, with no frame run: nothing is queued and the error is
  // already logged.
  EXPECT_FALSE(a->IsInvoking("TakeInt"));
  EXPECT_EQ(log().Count(LogLevel::Error, "takes a parameter"), 1);
}

// A coroutine that writes its steps into the journal.
Coroutine Steps(Probe& probe, float wait) {
  // The number after "t=" is the frame count, not seconds. The probe is held by reference across
  // every wait, so it must outlive the coroutine.
  Journal::Lines().push_back(probe.name() + ".step1 t=" + std::to_string(Time::frameCount()));
  co_await engine::NextFrame();
  Journal::Lines().push_back(probe.name() + ".step2 t=" + std::to_string(Time::frameCount()));
  co_await engine::WaitForSeconds(wait);
  Journal::Lines().push_back(probe.name() + ".step3 t=" + std::to_string(Time::frameCount()));
}

TEST_F(Delayed, CoroutinesRunTheirFirstStepAtOnceThenWaitInGameTime) {
  // The first step runs before StartCoroutine() returns. The wait starts in frame 1 at 0.1 s and
  // ends at 0.35 s, so the first frame to reach it is frame 4 at 0.4 s.
  a->StartCoroutine(Steps(*a, 0.25f));
  Journal::Lines().push_back("returned");
  Tenths(1);  // frame 1
  Tenths(2);  // frames 2 and 3: 0.2 s of the 0.25 s wait have passed
  EXPECT_EQ(Events(), "a.step1 t=0 returned a.step2 t=1");
  Tenths(1);  // frame 4: 0.3 s
  EXPECT_EQ(Events(), "a.step1 t=0 returned a.step2 t=1 a.step3 t=4");
  EXPECT_EQ(engine().coroutines().running(), 0u);
}

TEST_F(Delayed, ACoroutineStartedInAFrameNeverResumesInThatFrame) {
  a->When("Update") = [](Probe& self) {
    // Removing the hook first keeps the next frame from starting another coroutine. Even a wait of
    // zero seconds costs a frame: step 2 comes in frame 2 and step 3 in frame 3.
    self.When("Update") = nullptr;
    self.StartCoroutine(Steps(self, 0.0f));
  };
  Tenths(1);
  EXPECT_EQ(Events(), "a.step1 t=1");
  Tenths(1);
  EXPECT_EQ(Events(), "a.step1 t=1 a.step2 t=2");
  Tenths(1);
  EXPECT_EQ(Events(), "a.step1 t=1 a.step2 t=2 a.step3 t=3");
}

TEST_F(Delayed, CoroutinesBelongToTheComponentTheyAreStartedOn) {
  // a starts one on b: destroying a leaves it running; deactivating b ends it.
  b->StartCoroutine(Steps(*b, 5.0f));
  engine::Object::Destroy(a);
  Tenths(1);
  EXPECT_EQ(Events(), "b.step1 t=0 a.OnDisable b.step2 t=1");
  b->gameObject().set_active(false);
  // Activating the object again does not bring the coroutine back.
  b->gameObject().set_active(true);
  EXPECT_EQ(engine().coroutines().running(), 0u);
  // 60 frames of 0.1 s are 6 s, longer than the 5 s wait, so a surviving coroutine would have
  // written its third step.
  Tenths(60);
  EXPECT_EQ(Events(), "b.step1 t=0 a.OnDisable b.step2 t=1 b.OnDisable b.OnEnable");
}

TEST_F(Delayed, DestroyingTheOwnerEndsItsCoroutinesAndStopAllEndsThemAll) {
  a->StartCoroutine(Steps(*a, 1.0f));
  a->StartCoroutine(Steps(*a, 1.0f));
  b->StartCoroutine(Steps(*b, 1.0f));
  a->StopAllCoroutines();
  // Stopping all is per component: a's two are gone and b's one remains. After Destroy(b) the
  // count is zero at once, before any frame runs.
  EXPECT_EQ(engine().coroutines().running(), 1u);
  engine::Object::Destroy(b);
  EXPECT_EQ(engine().coroutines().running(), 0u);
}

Coroutine StopsItself(Probe& probe) {
  co_await engine::NextFrame();
  // The coroutine is stopped while it is running, so it must go on to its next co_await before it
  // can end. "after stop" is written and "never" is not.
  probe.StopAllCoroutines();
  Journal::Lines().push_back("after stop");
  co_await engine::NextFrame();
  Journal::Lines().push_back("never");
}

Coroutine Throws() {
  // Waiting one frame first makes the fault come from a resumed step, not from inside
  // StartCoroutine().
  co_await engine::NextFrame();
  throw std::runtime_error("broken step");
}

TEST_F(Delayed, ACoroutineMayStopItselfAndAFaultEndsOnlyThatCoroutine) {
  a->StartCoroutine(StopsItself(*a));
  b->StartCoroutine(Throws());
  // Started on the same component as the failing coroutine, to show that the fault does not end
  // its neighbour: steps 2 and 3 still come in frames 1 and 2.
  b->StartCoroutine(Steps(*b, 0.1f));
  Tenths(3);
  EXPECT_EQ(Events(), "b.step1 t=0 after stop b.step2 t=1 b.step3 t=2");
  EXPECT_EQ(log().Count(LogLevel::Error, "Probe on 'b': coroutine failed: broken step"), 1);
  EXPECT_EQ(engine().coroutines().running(), 0u);
}

TEST_F(Delayed, ACoroutineCannotStartOnAnInactiveObject) {
  b->gameObject().set_active(false);
  // The refusal is a logged error, not an exception, so the caller carries on and nothing is left
  // running.
  b->StartCoroutine(Steps(*b, 0.1f));
  EXPECT_EQ(engine().coroutines().running(), 0u);
  EXPECT_EQ(log().Count(LogLevel::Error, "a coroutine cannot start while the object is inactive"), 1);
}

}  // namespace
}  // namespace scene_test
