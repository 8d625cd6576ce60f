#pragma once
// Runs independent jobs on a few threads at once, for tests whose jobs are
// mostly waiting for programs they start.

#include <cstddef>
#include <functional>

namespace testing_support {

// Calls job(0) .. job(count - 1), at most `width` at a time, and returns when
// all have ended; the first exception a job throws is thrown again here once
// the others have ended.
void RunJobsInParallel(std::size_t count, std::size_t width, const std::function<void(std::size_t)>& job);

}  // namespace testing_support
