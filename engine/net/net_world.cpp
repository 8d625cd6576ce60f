#include "engine/net/net_world.hpp"

#include <algorithm>

#include "engine/net/www.hpp"

namespace engine::detail {

NetWorld::NetWorld() = default;

// Each request's transfer is aborted and joined as it goes.
NetWorld::~NetWorld() = default;

void NetWorld::AfterLateUpdate() {
  for (const auto& request : requests_) request->Publish();
}

void NetWorld::BeforeSceneTeardown() {
  for (const auto& request : requests_) Object::Destroy(request.get());
}

std::size_t NetWorld::requestsInFlight() const {
  return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                [](const auto& request) { return !request->isDone(); }));
}

WWW& NetWorld::Adopt(std::unique_ptr<WWW> request) {
  requests_.push_back(std::move(request));
  return *requests_.back();
}

bool NetWorld::Free(const WWW& request) {
  const auto found = std::find_if(requests_.begin(), requests_.end(),
                                  [&request](const auto& owned) { return owned.get() == &request; });
  if (found == requests_.end()) return false;
  // Taken out of the list before it is deleted (which joins its worker), so
  // the list never holds a request that is half gone.
  std::unique_ptr<WWW> freed = std::move(*found);
  requests_.erase(found);
  return true;
}

}  // namespace engine::detail
