/*
 * Worker threads draw job numbers from one shared counter until it reaches count, so a slow job
 * holds up only its own thread.
 */
#include "tests/support/parallel_jobs.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

void RunJobsInParallel(std::size_t count, std::size_t width, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        job(i);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> threads;
  for (std::size_t t = 0; t < std::min(width, count); ++t) threads.emplace_back(work);
  // Clearing joins every jthread, so failure can be read below without the lock.
  threads.clear();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace testing_support
