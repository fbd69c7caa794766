#include "platform/core/main_loop_queue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

void MainLoopQueue::post(std::function<void()> work, float delaySeconds) {
  // A negative or NaN delay would never come due in a sorted list; treat it as none.
  if (!(delaySeconds > 0) || !std::isfinite(delaySeconds)) delaySeconds = 0;
  std::shared_ptr<const std::function<void()>> wakeup;
  {
    std::lock_guard lock(mutex_);
    items_.push_back(Item{std::move(work), delaySeconds});
    wakeup = wakeup_;
  }
  if (wakeup && *wakeup) (*wakeup)();
}

void MainLoopQueue::setWakeup(std::function<void()> wakeup) {
  auto shared = wakeup ? std::make_shared<const std::function<void()>>(std::move(wakeup)) : nullptr;
  std::lock_guard lock(mutex_);
  wakeup_ = std::move(shared);
}

std::optional<double> MainLoopQueue::secondsUntilDue(const FrameClock& clock) const {
  {
    std::lock_guard lock(mutex_);
    if (!items_.empty()) return 0.0;
  }
  std::optional<double> due;
  if (clock.timeScale <= 0) return due;  // delayed work waits out the pause
  for (const Delayed& d : delayed_) {
    const double s = std::max(0.0, (d.due - clock.time) / clock.timeScale);
    if (!due || s < *due) due = s;
  }
  return due;
}

void MainLoopQueue::run(std::function<void()>& work) {
  try {
    if (work) work();
  } catch (const std::exception& e) {
    log(std::string("Main-loop work threw: ") + e.what());
  }
}

std::size_t MainLoopQueue::drain(const FrameClock& clock) {
  std::size_t ran = 0;
  if (!delayed_.empty()) {
    // Like delayed calls: due by game time, never in the frame it arrived.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
      if (clock.frame <= d.receivedFrame || clock.time + kTimeEpsilon < d.due) return false;
      due.push_back(std::move(d));
      return true;
    });
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Delayed& d : due) run(d.work);
    ran += due.size();
  }
  batch_.clear();
  {
    std::lock_guard lock(mutex_);
    batch_.swap(items_);
  }
  for (Item& item : batch_) {
    if (item.delay > 0) {
      delayed_.push_back(Delayed{std::move(item.work), clock.time + item.delay, clock.frame, delayedSeq_++});
      continue;
    }
    run(item.work);
    ++ran;
  }
  batch_.clear();  // the work's captures die now, on the main thread
  return ran;
}

std::size_t MainLoopQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size() + delayed_.size();
}

}  // namespace engine
