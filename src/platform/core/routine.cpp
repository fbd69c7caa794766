/*
 * Advances coroutines one frame at a time. An awaiter records in the promise what the routine
 * waits for; tick tests that record against the clock and, once it is met, clears it and resumes
 * the body. A routine awaiting another ticks it from its own tick, so the innermost wait decides.
 * secondsUntilDue reads the same record to tell a loop how long it may sleep.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type; it goes no further than the log.
    throw;
  } catch (const std::exception& e) {
    log(std::string("A step routine ended with an exception: ") + e.what());
  } catch (...) {
    log("A step routine ended with an unknown exception");
  }
}

void Routine::begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::tick(const FrameClock& clock) {
  if (done()) return true;
  auto& p = handle_.promise();
  bool ready = false;
  // A wait never ends in the frame it began, so even a wait of 0 seconds lasts until the next one.
  const bool laterFrame = clock.frame > p.waitFrame;
  switch (p.waitKind) {
    case WaitKind::None:
      ready = true;
      break;
    case WaitKind::Frame:
      ready = laterFrame;
      break;
    case WaitKind::GameTime:
      ready = laterFrame && clock.time + kTimeEpsilon >= p.waitUntilTime;
      break;
    case WaitKind::RealTime:
      ready = laterFrame && clock.realTime + kTimeEpsilon >= p.waitUntilTime;
      break;
    case WaitKind::Until:
      ready = laterFrame && (!p.predicate || p.predicate());
      break;
    case WaitKind::Child:
      // No later-frame test here: the parent resumes in the same tick that finishes the child.
      ready = !p.child || p.child->tick(clock);
      break;
  }
  if (ready) {
    // Cleared before resuming, because the body may record its next wait, which clearing
    // afterwards would wipe out.
    p.waitKind = WaitKind::None;
    p.predicate = nullptr;
    p.child = nullptr;
    handle_.resume();
  }
  return done();
}

std::optional<double> Routine::secondsUntilDue(const FrameClock& clock) const {
  if (done()) return std::nullopt;
  const auto& p = handle_.promise();
  switch (p.waitKind) {
    case WaitKind::GameTime:
      if (clock.timeScale <= 0) return std::nullopt;
      // Game time is converted to real time: 3 s left at a time scale of 2 is 1.5 s.
      return std::max(0.0, (p.waitUntilTime - clock.time) / clock.timeScale);
    case WaitKind::RealTime:
      return std::max(0.0, p.waitUntilTime - clock.realTime);
    case WaitKind::Child:
      return p.child ? p.child->secondsUntilDue(clock) : std::optional<double>(0.0);
    case WaitKind::None:
    case WaitKind::Frame:
    case WaitKind::Until:  // a condition is asked anew every frame
      break;
  }
  return 0.0;
}

bool Routine::await_ready() noexcept {
  // The child runs to its first wait at once; if it finishes there, the parent does not suspend.
  begin();
  return done();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto& p = parent.promise();
  p.waitKind = WaitKind::Child;
  p.child = this;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  auto& p = h.promise();
  const FrameClock& clock = Engine::current().clock();
  p.waitKind = kind;
  p.waitFrame = clock.frame;
  p.predicate = std::move(predicate);
  if (kind == Routine::WaitKind::GameTime) p.waitUntilTime = clock.time + seconds;
  if (kind == Routine::WaitKind::RealTime) p.waitUntilTime = clock.realTime + seconds;
}

Routine timeline(std::vector<TimelineStep> steps, double from) {
  double now = from;
  for (TimelineStep& step : steps) {
    // The difference is taken in double and only then made a wait: in float,
    // 13.3 - 13.0 comes out a hair over 0.3 s and the step a frame late.
    if (step.at > now) co_await waitSeconds(static_cast<float>(step.at - now));
    // Keeps `now` from moving back when steps are out of order: from 0, steps at 5, 3 and 6 wait 5
    // s, not at all, and 1 s.
    now = std::max(now, step.at);
    if (step.action) step.action();
  }
}

}  // namespace engine
