// The scale pulse: a sine wave per axis about the start-up scale, axes without
// amplitude held, and its switch by message.

#include "scenery/scale_pulse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

constexpr double kPi = std::numbers::pi;

class ScalePulseTest : public testing_support::EngineTest {
 protected:
  ScalePulseTest() { RegisterSceneryTypes(); }
  ~ScalePulseTest() override { engine::detail::SetTraceEnabled(false); }

  engine::Transform& LoadPulse(const std::string& scale, const std::string& fields) {
    WriteScene("s", R"({"objects": [{"id": "p", "name": "p", "transform": {"scale": )" + scale +
                        R"(}, "components": [{"type": "ScalePulse", "fields": {)" + fields + "}}]}]}");
    Load("s");
    return GameObject::Find("p")->transform();
  }

  // Runs frames of at most 0.1 s (the engine caps a frame's duration) up to the given game time;
  // returns how many.
  int RunFramesTo(double time) {
    int frames = 1;
    for (; time - Time::timeAsDouble() > 0.1; ++frames) RunFrames(1, 0.1);
    RunFrames(1, time - Time::timeAsDouble());
    EXPECT_NEAR(Time::timeAsDouble(), time, 1e-9);
    return frames;
  }
};

TEST_F(ScalePulseTest, PeaksAtAQuarterWaveAndBottomsOutAtThreeQuarters) {
  engine::Transform& pulse = LoadPulse("[1, 1, 1]", R"("pulseAmplitude": [0.5, 0, 0])");
  engine::detail::SetTraceEnabled(true);
  RunFrames(1);
  int frames = 1 + RunFramesTo(kPi / 2);
  EXPECT_NEAR(pulse.localScale().x, 1.5f, 1e-6f);
  EXPECT_EQ(pulse.localScale().y, 1.0f);
  EXPECT_EQ(pulse.localScale().z, 1.0f);
  frames += RunFramesTo(3 * kPi / 2);
  EXPECT_NEAR(pulse.localScale().x, 0.5f, 1e-6f);
  EXPECT_EQ(pulse.localScale().y, 1.0f);
  EXPECT_EQ(log().Count(engine::LogLevel::Trace, ScalePulse::kTraceText), frames);
}

// Frequency and phase per axis: z runs twice as fast and a quarter period (in seconds) ahead.
TEST_F(ScalePulseTest, EachAxisHasItsOwnFrequencyAndPhase) {
  engine::Transform& pulse =
      LoadPulse("[2, 3, 4]", R"("pulseAmplitude": [0, 1, 0.25], "pulseFrequency": [1, 1, 2],
                                "pulsePhase": [0, 1, 0.25])");
  RunFrames(1);
  const double t = 2.0;
  RunFramesTo(t);
  const float now = Time::time();
  EXPECT_EQ(pulse.localScale().x, 2.0f);
  EXPECT_NEAR(pulse.localScale().y, 3.0 + std::sin(now + 1.0), 1e-6);
  EXPECT_NEAR(pulse.localScale().z, 4.0 + std::sin((now + 0.25) * 2.0) * 0.25, 1e-6);
}

// With all amplitudes 0 the scale stays at its start-up value, even against another writer; disabled,
// the other writer wins and nothing is logged, and enabled again the pulse takes the scale back.
TEST_F(ScalePulseTest, ZeroAmplitudeHoldsTheStartUpScaleWhileEnabled) {
  engine::Transform& pulse = LoadPulse("[0.5, 2, 3]", "");
  engine::detail::SetTraceEnabled(true);
  RunFrames(1);
  pulse.set_localScale(Vector3(9, 9, 9));
  RunFrames(5);
  EXPECT_EQ(pulse.localScale(), Vector3(0.5f, 2, 3));

  GameObject::Find("p")->SendMessage("Disable");
  const int traced = log().Count(engine::LogLevel::Trace, ScalePulse::kTraceText);
  pulse.set_localScale(Vector3(9, 9, 9));
  RunFrames(2);
  EXPECT_EQ(pulse.localScale(), Vector3(9, 9, 9));
  EXPECT_EQ(log().Count(engine::LogLevel::Trace, ScalePulse::kTraceText), traced);

  GameObject::Find("p")->SendMessage("Enable");
  RunFrames(1);
  EXPECT_EQ(pulse.localScale(), Vector3(0.5f, 2, 3));
}

// Tracing off, the pulse writes nothing to the log at all.
TEST_F(ScalePulseTest, WritesNoLogLinesUnlessTracing) {
  LoadPulse("[1, 1, 1]", R"("pulseAmplitude": [1, 1, 1])");
  RunFrames(10);
  EXPECT_EQ(log().lines().size(), 0u);
}

}  // namespace
