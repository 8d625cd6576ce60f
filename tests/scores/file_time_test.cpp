/*
 * Checks FileTime::Now against std::time; the 2 s tolerance covers whole-second truncation and the
 * gap between the reads.
 */
#include "scores/file_time.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(FileTime, CountsTenthsOfMicrosecondsSince1601) {
  const double unixSeconds = static_cast<double>(std::time(nullptr));
  const double fileSeconds = FileTime::Now() / 1e7;
  // 1601 to 1970 is 11644473600 s.
  EXPECT_NEAR(fileSeconds - unixSeconds, 11644473600.0, 2.0);
}

}  // namespace
