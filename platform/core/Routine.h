// Timed routines: C++20 coroutines owned by a component and resumed by the engine's frame loop.
//
//   platform::Routine Blink() {
//     for (;;) { co_await platform::WaitForSeconds(0.5f); Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes in the frame phase of what it
// waits for: scaled and unscaled waits, the next frame and predicates after the frame tick, the
// next physics tick after that tick's physics step. A routine ends when it returns, when it is
// stopped, when its object is deactivated and when its component is removed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Resume, Scaled, Unscaled, NextFrame, NextPhysicsTick, Until };
  Kind kind = Kind::Resume;
  double seconds = 0;  // for the timed kinds, until the scheduler turns it into a deadline
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  handle_type Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(handle_type h) : h_(h) {}
  handle_type h_;
};

// Identifies a started routine so that it can be stopped; 0 names none.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled time: a time scale of 0 holds it.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {Wait{Wait::Kind::Scaled, seconds, {}}};
}
// Waits this many seconds of unscaled time: runs on while the game is paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {Wait{Wait::Kind::Unscaled, seconds, {}}};
}
// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() {
  return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
// Resumes right after the next physics step (none happens while the time scale is 0).
inline detail::WaitAwaiter NextPhysicsTick() {
  return {Wait{Wait::Kind::NextPhysicsTick, 0, {}}};
}
// Resumes in the first routine phase in which the predicate holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {Wait{Wait::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace platform
