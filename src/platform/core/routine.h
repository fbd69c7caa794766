#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/coroutine.h"

namespace engine {

struct FrameClock;

// A step routine: a C++20 coroutine that runs across frames. Every wait names
// its clock. Shape:
//
//   Routine AdDelay(float delay) {
//     co_await waitSeconds(delay);
//     canShowInterstitial = !canShowInterstitial;
//   }
//
// A Routine is a move-only handle. A component owns its routines (see
// Component::startRoutine) and they end with it. Coroutines must not be
// capturing lambdas and must not take reference parameters: the frame outlives
// the caller's stack.
class Routine {
 public:
  enum class WaitKind { None, Frame, GameTime, RealTime, Until, Child };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    std::uint64_t waitFrame = 0;  // frame in which the wait began; never resumes in that frame
    double waitUntilTime = 0;     // on the wait's clock
    std::function<bool()> predicate;
    Routine* child = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Runs the routine up to its first wait (used when it is started).
  void begin();
  // Resumes the routine if its wait is over at this frame. Returns done().
  bool tick(const FrameClock& clock);
  // Real seconds until its wait may be over (0: check at the next frame);
  // none when it is done or waits on game time that stands still.
  std::optional<double> secondsUntilDue(const FrameClock& clock) const;

  // Awaiting a routine from another runs the child at once and resumes the
  // parent in the frame the child finishes.
  bool await_ready() noexcept;
  void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Each records its wait on the current engine clock.
struct WaitAwaiter {
  Routine::WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

// Seconds of scaled game time (stops while the time scale is 0).
inline WaitAwaiter waitSeconds(float seconds) { return {Routine::WaitKind::GameTime, seconds, {}}; }
// Seconds of real time, unaffected by the time scale.
inline WaitAwaiter waitRealSeconds(float seconds) {
  return {Routine::WaitKind::RealTime, seconds, {}};
}
// Resumes at the next frame.
inline WaitAwaiter nextFrame() { return {Routine::WaitKind::Frame, 0, {}}; }
// Resumes at the first later frame where the predicate holds.
//
// g++ 12 destroys a capturing lambda written inside a co_await expression
// twice (a captured shared_ptr is released once too often and its object
// freed under the routine), so such a call does not compile: name the
// predicate first, or pass a std::function made elsewhere.
//   auto ready = [request] { return request->done(); };
//   co_await waitUntil(ready);
template <class Predicate>
WaitAwaiter waitUntil(Predicate&& predicate) {
  using P = std::remove_cvref_t<Predicate>;
  static_assert(std::is_lvalue_reference_v<Predicate> || std::is_empty_v<P> || std::is_pointer_v<P> ||
                    std::is_same_v<P, std::function<bool()>>,
                "waitUntil: name a capturing lambda before co_await (g++ 12 destroys the temporary twice)");
  return {Routine::WaitKind::Until, 0, std::function<bool()>(std::forward<Predicate>(predicate))};
}

// One step of a scripted sequence: its action runs `at` seconds of game time
// after the sequence's start.
struct TimelineStep {
  double at = 0;
  std::function<void()> action;
};

// Runs the steps in the order given, each at its time counted from `from`
// (a sequence that goes on from an earlier one gives that one's last time).
// Between two steps it waits the difference of their times, so a table of
// times plays exactly as the waits written one after another would; steps
// that share a time run in the same frame. Times are not sorted: a step
// whose time has passed runs right after the one before it.
Routine timeline(std::vector<TimelineStep> steps, double from = 0);

}  // namespace engine
