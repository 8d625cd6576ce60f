#include "engine/scene/coroutine.hpp"

namespace engine {

bool WaitForSeconds::IsDone(double now) const {
  // The wait is a float; see the delayed calls' tolerance.
  constexpr double kTolerance = 1e-6;
  return now + kTolerance >= until_;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
