// Trace lines: dropped while tracing is off, kept in the log but off stderr when on.

#include "engine/core/debug.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Debug;
using engine::LogLevel;
using engine::detail::LogCapture;

class DebugTraceTest : public ::testing::Test {
 protected:
  ~DebugTraceTest() override { engine::detail::SetTraceEnabled(false); }
};

TEST_F(DebugTraceTest, TraceLinesAreDroppedUntilTracingIsOn) {
  LogCapture capture;
  Debug::LogTrace("first frame");
  Debug::Log("plain");
  engine::detail::SetTraceEnabled(true);
  Debug::LogTrace("second frame");
  engine::detail::SetTraceEnabled(false);
  Debug::LogTrace("third frame");

  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Info, "plain"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Trace, "second frame"), 1);
  EXPECT_NE(engine::detail::FormatLogLine(LogLevel::Trace, "x").find("] trace: x"), std::string::npos);
}

// An echoing capture passes its lines on to stderr, but a trace line never goes there.
TEST_F(DebugTraceTest, TraceLinesNeverReachStderr) {
  engine::detail::SetTraceEnabled(true);
  LogCapture capture(true);
  testing::internal::CaptureStderr();
  Debug::LogTrace("every frame");
  Debug::LogWarning("once");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("every frame"), std::string::npos);
  EXPECT_NE(err.find("once"), std::string::npos);
  EXPECT_TRUE(capture.Contains("every frame"));
}

}  // namespace
