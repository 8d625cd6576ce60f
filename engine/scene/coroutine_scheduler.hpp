#pragma once
// The running coroutines of all components, resumed in start order.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/coroutine.hpp"
#include "engine/scene/object_table.hpp"

namespace engine {
class MonoBehaviour;
}

namespace engine::detail {

class CoroutineScheduler {
 public:
  ~CoroutineScheduler() { Clear(); }

  void Start(MonoBehaviour& owner, Coroutine routine, double now, std::int64_t frame);
  void StopAll(const MonoBehaviour& owner);
  // Resumes every coroutine whose wait began in an earlier frame and is over.
  void ResumeDue(double now, std::int64_t frame);
  void Clear();
  std::size_t running() const;

 private:
  using Handle = std::coroutine_handle<Coroutine::promise_type>;
  struct Entry {
    ObjectId owner;
    Handle handle;
    std::int64_t waitFrame = 0;
    bool stopped = false;
    bool resuming = false;
  };
  // Runs one step; afterwards the entry is finished, stopped, or waiting.
  void Step(Entry& entry, double now, std::int64_t frame);
  void Finish(Entry& entry);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  int resumeDepth_ = 0;
};

}  // namespace engine::detail
