#pragma once
// Waits for a web request: `co_await WaitForWWW(www);` resumes the coroutine
// in a later frame once the request is done, successfully or not, or has
// been destroyed (the Ref then tests false).

#include "engine/net/www.hpp"
#include "engine/scene/coroutine.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class WaitForWWW final : public YieldInstruction {
 public:
  explicit WaitForWWW(Ref<WWW> request) : request_(request) {}
  bool IsDone(double) const override {
    const WWW* request = request_.get();
    return request == nullptr || request->isDone();
  }

 private:
  Ref<WWW> request_;
};

}  // namespace engine
