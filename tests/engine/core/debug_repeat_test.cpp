// A warning repeated word for word is written once, on stderr as in the log
// file, and counted once when the run ends.

#include "engine/core/debug.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Debug;
using engine::LogLevel;
using engine::detail::LogCapture;

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class DebugRepeatTest : public ::testing::Test {
 protected:
  DebugRepeatTest() {
    ForgetEarlierWarnings();
    engine::detail::SetLogFile(path_);
  }
  ~DebugRepeatTest() override {
    ForgetEarlierWarnings();
    engine::detail::CloseLogFile();
  }

  static void ForgetEarlierWarnings() {
    LogCapture silent;
    engine::detail::EndRepeatedWarnings();
  }

  testing_support::TempDir folder_;
  std::string path_ = folder_.File("debug.log");
};

TEST_F(DebugRepeatTest, ARepeatedWarningIsWrittenOnceAndCountedAtTheEnd) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 37; ++i) Debug::LogWarning("AudioSource on 'Car' cannot play");
  Debug::LogWarning("AudioSource on 'Wall' cannot play");
  Debug::LogWarning("AudioSource on 'Car' cannot play");
  Debug::LogWarning("AudioSource on 'Wall' cannot play");
  Debug::LogWarning("only once");
  engine::detail::EndRepeatedWarnings();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string file = testing_support::FileBytes(path_);

  for (const std::string* text : {&err, &file}) {
    SCOPED_TRACE(text == &err ? "stderr" : "log file");
    EXPECT_EQ(Occurrences(*text, "'Car' cannot play\n"), 1);
    EXPECT_EQ(Occurrences(*text, "'Wall' cannot play\n"), 1);
    EXPECT_EQ(Occurrences(*text, "only once\n"), 1);
    // In the order first met, and nothing for the warning given once.
    const auto car = text->find("warning: AudioSource on 'Car' cannot play (repeated 38 times)\n");
    const auto wall = text->find("warning: AudioSource on 'Wall' cannot play (repeated 2 times)\n");
    ASSERT_NE(car, std::string::npos);
    ASSERT_NE(wall, std::string::npos);
    EXPECT_LT(car, wall);
    EXPECT_EQ(Occurrences(*text, "repeated"), 2);
  }
  EXPECT_EQ(err, file);
}

// Only warnings fold: errors and plain lines are each a line, and a capture
// still sees every call so tests can count them.
TEST_F(DebugRepeatTest, OnlyWarningsFoldAndCapturesSeeEveryCall) {
  LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    Debug::LogWarning("same warning");
    Debug::LogError("same error");
    Debug::Log("same line");
  }
  const std::string file = testing_support::FileBytes(path_);
  EXPECT_EQ(Occurrences(file, "same warning"), 1);
  EXPECT_EQ(Occurrences(file, "same error"), 3);
  EXPECT_EQ(Occurrences(file, "same line"), 3);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "same warning"), 3);
}

// Once the count is written the warning is new again, as in the next run.
TEST_F(DebugRepeatTest, EndingForgetsTheWarningsMet) {
  Debug::LogWarning("again");
  Debug::LogWarning("again");
  engine::detail::EndRepeatedWarnings();
  engine::detail::EndRepeatedWarnings();
  Debug::LogWarning("again");
  const std::string file = testing_support::FileBytes(path_);
  EXPECT_EQ(Occurrences(file, "again\n"), 2);
  EXPECT_EQ(Occurrences(file, "(repeated 2 times)"), 1);
}

}  // namespace
