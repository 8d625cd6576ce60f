// The frame: fixed steps on their own clock, faults contained to a handler,
// scene loads at the end of the frame.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/application.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Time;

class FrameLoop : public testing_support::EngineTest {
 protected:
  // Both scene files exist before the first load, since a test may ask for "next" later. Only a's
  // fixed steps are counted; b is there to show that other components go on.
  FrameLoop() {
    RegisterTestTypes();
    WriteScene("s", R"({"objects": [{"id": "a", "components": [{"type": "Probe"}]},
                                    {"id": "b", "components": [{"type": "Probe"}]}]})");
    WriteScene("next", R"({"objects": [{"id": "n", "components": [{"type": "Probe"}]}]})");
    Load("s");
    a = GameObject::Find("a")->GetComponent<Probe>();
    // Inside a fixed step the clock reads the step's own time and a delta of 0.02, whatever the
    // frame's length, and a step never runs ahead of the frame.
    a->When("FixedUpdate") = [this](Probe&) {
      ++steps;
      stepTimes.push_back(Time::timeAsDouble());
      EXPECT_EQ(Time::deltaTime(), 0.02f);
      EXPECT_LE(Time::timeAsDouble(), engine::detail::Clock::Instance().frameTime());
    };
    // Loading writes lines such as Awake and OnEnable, so the journal is emptied to start each
    // test with its first frame.
    Journal::Clear();
  }
  Probe* a = nullptr;
  int steps = 0;
  std::vector<double> stepTimes;
};

TEST_F(FrameLoop, FixedStepsRunZeroOrMoreTimesAFrameOnTheirOwnClock) {
  std::vector<int> perFrame;
  for (int frame = 0; frame < 60; ++frame) {
    const int before = steps;
    RunFrames(1, 1.0 / 60.0);
    perFrame.push_back(steps - before);
  }
  // 60 frames of 1/60 s make one second, or 50 steps of 0.02 s. A frame is shorter than a step, so
  // none gets two, and 60 - 50 = 10 frames get none.
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(std::count(perFrame.begin(), perFrame.end(), 0), 10);
  for (std::size_t i = 0; i < stepTimes.size(); ++i) EXPECT_DOUBLE_EQ(stepTimes[i], 0.02 * double(i + 1));

  const int before = steps;
  RunFrames(1, 0.05);
  RunFrames(1, 0.05);
  // The two frames add 0.1 s together, which is five steps, so time left over from one frame
  // counts in the next.
  EXPECT_EQ(steps - before, 5);
}

TEST_F(FrameLoop, ALongFrameIsCutSoFixedStepsCatchUpAtMostAThirdOfASecond) {
  const double start = Time::timeAsDouble();
  RunFrames(1, 2.0);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble() - start, 1.0 / 3.0);
  // The frame is cut to 1/3 s, and 0.3333 / 0.02 = 16.67 allows 16 whole steps.
  EXPECT_EQ(steps, 16);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

TEST_F(FrameLoop, FrameTimeAlwaysIncreases) {
  const double start = Time::timeAsDouble();
  // Even a frame of zero length must move the clock forward, so code that divides by the delta
  // time never meets a zero.
  RunFrames(1, 0.0);
  EXPECT_GT(Time::timeAsDouble(), start);
  EXPECT_GT(Time::deltaTime(), 0.0f);
}

TEST_F(FrameLoop, AFaultEndsOnlyTheHandlerThatRaisedIt) {
  a->When("Update") = [](Probe&) { throw engine::IndexError("index 7 is out of range"); };
  RunFrames(2, 0.02);
  // One error per frame: the handler is called again in the second frame instead of being switched
  // off. The same component's LateUpdate and all of b's handlers still run.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Probe on 'a': Update failed: index 7 is out of range"), 2);
  EXPECT_EQ(Journal::Text(),
            "a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate "
            "a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate");
}

TEST_F(FrameLoop, ASceneLoadsAtTheEndOfTheFrameThatAskedForIt) {
  a->When("Update") = [](Probe&) {
    // The first request waits until every handler of this frame has run, b's included. The second
    // names no scene, so it is logged and does not replace the first.
    engine::Application::LoadLevel("next");
    engine::Application::LoadLevel("missing");
    Journal::Lines().push_back("asked");
  };
  RunFrames(1, 0.02);
  EXPECT_EQ(Journal::Text(),
            "a.FixedUpdate b.FixedUpdate a.Update asked b.Update a.LateUpdate b.LateUpdate "
            "a.OnDisable b.OnDisable n.Awake n.OnEnable n.Start");
  EXPECT_EQ(engine::Application::loadedLevelName(), "next");
  EXPECT_EQ(engine::Application::loadedLevel(), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "there is no scene named 'missing'"), 1);
}

TEST_F(FrameLoop, DelayedCallsOfTheOldSceneDieWithIt) {
  a->Invoke("Ping", 0.5f);
  engine::Application::LoadLevel("next");
  // 40 frames of 0.02 s are 0.8 s, past the 0.5 s at which the call was due.
  RunFrames(40, 0.02);
  EXPECT_EQ(std::count(Journal::Lines().begin(), Journal::Lines().end(), "a.Ping"), 0);
  EXPECT_EQ(engine().invokes().size(), 0u);
}

TEST_F(FrameLoop, QuitEndsTheRunAfterTheFrame) {
  EXPECT_FALSE(engine().quitRequested());
  // Quit() returns to its caller, and the request can be read at once.
  engine::Application::Quit();
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace scene_test
