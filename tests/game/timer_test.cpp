// The interval timer in game time.

#include "game/timer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/errors.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;

// Counts the end calls, which reach the first hook.
class CountingTimer : public Timer {
 public:
  // The name given here is the one the scene text uses for its component type.
  static void Describe(engine::TypeBuilder<CountingTimer, Timer>& type) { type.Name("CountingTimer"); }
  void OnTimerHook1() override { ++endCalls; }
  int endCalls = 0;
};

class TimerTest : public testing_support::EngineTest {
 protected:
  // Both registrations come before the load, which creates the timer by name. Its duration of 2 s
  // is eight quarter frames.
  TimerTest() {
    RegisterGameTypes();
    engine::RegisterType<CountingTimer>();
    WriteScene("s", R"({"objects": [
      {"id": "t", "components": [{"type": "CountingTimer", "fields": {"duration": 2}}]}
    ]})");
    Load("s");
    timer = GameObject::Find("t")->GetComponent<CountingTimer>();
  }
  // Frames of a quarter second, so game times are exact.
  void Quarters(int count) { RunFrames(count, 0.25); }

  CountingTimer* timer = nullptr;
};

// Seven frames reach 1.75 s, short of the end; the eighth lands exactly on 2 s.
TEST_F(TimerTest, StartsWithItsObjectAndEndsOnTheFirstHook) {
  EXPECT_TRUE(timer->IsRunning()) << "started at the end of the scene load";
  EXPECT_EQ(timer->startTime, 0.0);
  Quarters(7);
  EXPECT_EQ(timer->endCalls, 0);
  Quarters(1);
  EXPECT_EQ(timer->endCalls, 1);
  EXPECT_TRUE(timer->IsRunning()) << "running until stopped";
}

// Restarting at 10 s shows that progress counts from the start time. The eased value is 1 - (1 -
// p)^3: at 0.25 that is 1 - 0.421875 = 0.578125, and at 2 it is 1 + 1 = 2, so neither is held at
// 1.
TEST_F(TimerTest, ProgressGrowsPastTheEnd) {
  Quarters(40);
  timer->Start();
  Quarters(2);
  EXPECT_EQ(timer->GetProgress(), 0.25);
  EXPECT_EQ(timer->GetEasedProgress(), 0.578125);
  Quarters(6);
  EXPECT_EQ(timer->GetProgress(), 1.0);
  EXPECT_EQ(timer->GetEasedProgress(), 1.0);
  Quarters(4);
  EXPECT_EQ(timer->GetProgress(), 1.5);
  Quarters(4);
  EXPECT_EQ(timer->GetEasedProgress(), 2.0) << "at progress 2";
}

TEST_F(TimerTest, BeforeAnyStartProgressCountsFromTimeZero) {
  GameObject* object = GameObject::Create("idle");
  // The object is made inactive before the timer is added, so the timer does not start by itself.
  object->SetActive(false);
  auto* idle = object->AddComponent<Timer>();
  idle->SetDuration(4);
  Quarters(4);
  EXPECT_EQ(idle->GetProgress(), 0.25);
  EXPECT_FALSE(idle->IsRunning());
}

// Every start leaves its own end call pending. The load's call comes at 2 s although the timer was
// stopped; the starts at 2 s and 3 s add calls at 4 s and 5 s.
TEST_F(TimerTest, StopDoesNotWithdrawTheEndCallAndRestartsAddOne) {
  timer->Stop();
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_FALSE(timer->enabled());
  Quarters(8);
  EXPECT_EQ(timer->endCalls, 1);

  timer->Start();
  Quarters(4);
  timer->Start();
  Quarters(4);
  EXPECT_EQ(timer->endCalls, 2);
  Quarters(4);
  EXPECT_EQ(timer->endCalls, 3);
}

// Progress is 0 / 0, NaN, at the moment of starting and 0.25 / 0, infinity, one frame later.
TEST_F(TimerTest, AZeroDurationEndsAtOnceAndDividesByZero) {
  Quarters(1);
  timer->SetDuration(0);
  timer->Start();
  EXPECT_TRUE(std::isnan(timer->GetProgress()));
  Quarters(1);
  EXPECT_EQ(timer->GetProgress(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(timer->endCalls, 1) << "the load's start still has its call at 2 s to come";
}

// Setting such a duration is accepted; the error comes from `Start`, where the delay must fit a
// float, whose largest value is about 3.4e38.
TEST_F(TimerTest, DurationsThatAreNoFloatDelayAreAnOverflow) {
  Quarters(1);
  for (double duration : {1e300, std::numeric_limits<double>::quiet_NaN()}) {
    timer->SetDuration(duration);
    EXPECT_THROW(timer->Start(), engine::OverflowError);
  }
}

}  // namespace
