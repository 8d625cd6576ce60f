#pragma once
// Coroutines for components, as C++20 coroutines:
//
//   engine::Coroutine Fetcher::Poll() {
//     for (int i = 0; i < 20; ++i) co_await engine::WaitForSeconds(1.0f);
//   }
//   ...  StartCoroutine(Poll());
//
// A coroutine is made without running; StartCoroutine runs its first step at
// once, on the component it is started on (its owner). It then resumes once
// per frame, after the delayed calls, when what it waits for has happened,
// and never in the frame in which it began to wait. It ends with its owner:
// when the owner is destroyed, its object is deactivated, or StopAllCoroutines
// is called.

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
class CoroutineScheduler;
}

// Something a coroutine waits for. Begin is called with the game time at the
// moment the coroutine suspends; IsDone is asked at each later resumption point.
class YieldInstruction {
 public:
  virtual ~YieldInstruction() = default;
  virtual void Begin(double now) { static_cast<void>(now); }
  virtual bool IsDone(double now) const = 0;
};

// Resumes at the next frame.
class NextFrame final : public YieldInstruction {
 public:
  bool IsDone(double) const override { return true; }
};

// Resumes on the first frame on which at least that much game time has passed.
class WaitForSeconds final : public YieldInstruction {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  void Begin(double now) override { until_ = now + seconds_; }
  bool IsDone(double now) const override;

 private:
  float seconds_;
  double until_ = 0.0;
};

// Resumes on the first later frame on which the condition holds.
class WaitUntil final : public YieldInstruction {
 public:
  explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
  bool IsDone(double) const override { return condition_(); }

 private:
  std::function<bool()> condition_;
};

class Coroutine {
 public:
  struct promise_type {
    std::unique_ptr<YieldInstruction> waiting;
    std::exception_ptr failure;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    template <class Instruction>
      requires std::derived_from<std::remove_cvref_t<Instruction>, YieldInstruction>
    std::suspend_always await_transform(Instruction&& instruction) {
      waiting = std::make_unique<std::remove_cvref_t<Instruction>>(std::forward<Instruction>(instruction));
      return {};
    }
  };

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept;
  ~Coroutine();
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;

 private:
  friend class detail::CoroutineScheduler;
  explicit Coroutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
