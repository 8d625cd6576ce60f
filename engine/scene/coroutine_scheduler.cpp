/*
 * Owns the handles of started coroutines and drives each from one suspension to the next. Start
 * takes over the handle and runs the first step at once; ResumeDue later asks each wait whether it
 * is over and runs the next step. Finish destroys a coroutine but leaves its empty entry in place,
 * so loops over the list keep their positions until Sweep removes such entries.
 */
#include "engine/scene/coroutine_scheduler.hpp"

#include <algorithm>

#include "engine/scene/engine.hpp"
#include "engine/scene/mono_behaviour.hpp"

namespace engine::detail {
namespace {

MonoBehaviour* Owner(ObjectId id) {
  auto* owner = dynamic_cast<MonoBehaviour*>(ObjectTable::Instance().Find(id));
  return owner != nullptr && !owner->IsDestroyed() ? owner : nullptr;
}

}  // namespace

void CoroutineScheduler::Start(MonoBehaviour& owner, Coroutine routine, double now, std::int64_t frame) {
  Handle handle = routine.Release();
  if (!handle) return;
  // Each entry has its own allocation because a step may start more coroutines, and growing the
  // list must not move the entry that is running.
  entries_.push_back(std::make_unique<Entry>(Entry{owner.id(), handle}));
  Step(*entries_.back(), now, frame);
  // A Start made from inside a coroutine leaves the sweep to the outer call, which may still be
  // walking the list.
  if (resumeDepth_ == 0) Sweep();
}

void CoroutineScheduler::StopAll(const MonoBehaviour& owner) {
  for (const auto& entry : entries_) {
    if (entry->owner != owner.id() || entry->stopped) continue;
    entry->stopped = true;
    // A coroutine that stops itself is finished once it has suspended.
    if (!entry->resuming) Finish(*entry);
  }
}

void CoroutineScheduler::ResumeDue(double now, std::int64_t frame) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || !entry.handle || entry.waitFrame >= frame) continue;
    MonoBehaviour* owner = Owner(entry.owner);
    if (owner == nullptr) {
      Finish(entry);
      continue;
    }
    // A wait that throws leaves this false: the fault is logged and the wait is asked again next
    // frame.
    bool due = false;
    Engine::Guarded(*owner, "coroutine wait", [&] {
      const YieldInstruction* waiting = entry.handle.promise().waiting.get();
      due = waiting == nullptr || waiting->IsDone(now);
    });
    if (due) Step(entry, now, frame);
  }
  Sweep();
}

void CoroutineScheduler::Step(Entry& entry, double now, std::int64_t frame) {
  auto& promise = entry.handle.promise();
  promise.waiting.reset();
  entry.resuming = true;
  ++resumeDepth_;
  entry.handle.resume();
  --resumeDepth_;
  entry.resuming = false;

  if (promise.failure) {
    if (MonoBehaviour* owner = Owner(entry.owner)) {
      Engine::Guarded(*owner, "coroutine", [&] { std::rethrow_exception(promise.failure); });
    }
    Finish(entry);
    return;
  }
  if (entry.stopped || entry.handle.done()) {
    Finish(entry);
    return;
  }
  // A wait begun in frame 10 is passed over by ResumeDue in frame 10 and first asked in frame 11.
  entry.waitFrame = frame;
  if (promise.waiting) promise.waiting->Begin(now);
}

void CoroutineScheduler::Finish(Entry& entry) {
  entry.stopped = true;
  if (entry.handle) {
    // Locals of the coroutine may hold references; they go now, not at sweep.
    Handle handle = std::exchange(entry.handle, {});
    handle.destroy();
  }
}

void CoroutineScheduler::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return !entry->handle; });
}

void CoroutineScheduler::Clear() {
  for (const auto& entry : entries_) Finish(*entry);
  entries_.clear();
}

std::size_t CoroutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->handle != nullptr; }));
}

}  // namespace engine::detail
