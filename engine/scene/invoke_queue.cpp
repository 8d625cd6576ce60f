/*
 * Keeps delayed calls sorted by due time and then by request number, and runs those that have come
 * due. Targets are held by id and looked up again at dispatch, so a call whose target is gone or
 * destroyed is dropped silently, as is one whose name matches no operation.
 */
#include "engine/scene/invoke_queue.hpp"

#include <algorithm>

#include "engine/scene/engine.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_info.hpp"

namespace engine::detail {
namespace {

// Delays are floats: a delay of 0.2 is 0.2000000030 seconds. The tolerance
// (far below a frame) keeps such a call from slipping to the next frame.
constexpr double kTolerance = 1e-6;

}  // namespace

void InvokeQueue::Add(MonoBehaviour& target, std::string name, double due) {
  Call call{due, nextSequence_++, target.id(), std::move(name)};
  auto position = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
    return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
  });
  calls_.insert(position, std::move(call));
}

void InvokeQueue::Cancel(const MonoBehaviour& target, std::string_view name) {
  std::erase_if(calls_, [&](const Call& call) { return call.target == target.id() && call.name == name; });
}

void InvokeQueue::CancelAll(const MonoBehaviour& target) {
  std::erase_if(calls_, [&](const Call& call) { return call.target == target.id(); });
}

bool InvokeQueue::IsPending(const MonoBehaviour& target, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.target == target.id() && call.name == name; });
}

void InvokeQueue::RunDue(double now) {
  // Marks where this dispatch began. If it is 5, a call added while running gets sequence 5 or
  // higher and is passed over even when already due, so a call that requests itself with no delay
  // cannot loop forever.
  const std::uint64_t requestedBefore = nextSequence_;
  for (;;) {
    // The search restarts from the front each time because the call just run may have added or
    // cancelled entries.
    auto next = calls_.begin();
    while (next != calls_.end() && next->due <= now + kTolerance && next->sequence >= requestedBefore) ++next;
    if (next == calls_.end() || next->due > now + kTolerance) return;
    // Taken out before it runs, since the operation may change the vector and invalidate the
    // iterator; IsPending also no longer counts it.
    const Call call = std::move(*next);
    calls_.erase(next);

    auto* target = dynamic_cast<MonoBehaviour*>(ObjectTable::Instance().Find(call.target));
    if (target == nullptr || target->IsDestroyed()) continue;
    const OperationInfo* operation = TypeRegistry::Instance().Of(*target).FindOperation(call.name);
    if (operation == nullptr) continue;
    std::string mismatch;
    Engine::Guarded(*target, "delayed call '" + call.name + "'",
                    [&] { operation->call(*target, MessageArgument{}, mismatch); });
  }
}

}  // namespace engine::detail
