#pragma once
// Pending delayed calls by name, across all components, in due-time order
// with ties in request order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {
class MonoBehaviour;
}

namespace engine::detail {

class InvokeQueue {
 public:
  void Add(MonoBehaviour& target, std::string name, double due);
  void Cancel(const MonoBehaviour& target, std::string_view name);
  void CancelAll(const MonoBehaviour& target);
  bool IsPending(const MonoBehaviour& target, std::string_view name) const;
  // Runs every call due by now that was requested before this dispatch
  // began; calls requested during it wait for the next one.
  void RunDue(double now);
  void Clear() { calls_.clear(); }
  std::size_t size() const { return calls_.size(); }

 private:
  struct Call {
    double due;
    std::uint64_t sequence;
    ObjectId target;
    std::string name;
  };
  std::vector<Call> calls_;  // sorted by (due, sequence)
  std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::detail
