#pragma once
// The engine's web requests: it owns them, publishes each outcome once its
// worker has finished (after LateUpdate), and destroys every request when a
// scene load replaces the current scene.

#include <memory>
#include <vector>

#include "engine/scene/subsystem.hpp"

namespace engine {
class WWW;
}

namespace engine::detail {

class NetWorld final : public Subsystem {
 public:
  NetWorld();
  ~NetWorld() override;

  int order() const override { return kNetOrder; }
  void AfterLateUpdate() override;
  void BeforeSceneTeardown() override;

  WWW& Adopt(std::unique_ptr<WWW> request);
  // Deletes the request; false when this world does not own it.
  bool Free(const WWW& request);
  std::size_t requestCount() const { return requests_.size(); }
  // The requests whose outcome is not published yet.
  std::size_t requestsInFlight() const;

 private:
  std::vector<std::unique_ptr<WWW>> requests_;
};

}  // namespace engine::detail
