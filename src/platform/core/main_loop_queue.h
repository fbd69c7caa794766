#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/ref.h"

namespace engine {

// Work posted from any thread (ad SDK callbacks, HTTP workers) and run on the
// main thread at the start of a frame, in posting order. Work posted while the
// queue drains runs in the following frame.
//
// Work aimed at a component is dropped if the component is gone when it is
// due, so a report that arrives after its scene ended cannot call freed code:
//
//   Ref<MyAdsManager> self(this);            // made on the main thread
//   sdkThread([self] { queue.post(self, [](MyAdsManager& m) { m.onLoaded(); }); });
//
// A delay counts game time from the frame the work reaches the main thread,
// so it waits out a pause. Delayed work runs before fresh work of that frame.
class MainLoopQueue {
 public:
  // Any thread.
  void post(std::function<void()> work, float delaySeconds = 0);
  // Any thread; make the Ref on the main thread (reading a live flag is not thread-safe).
  template <class T>
  void post(Ref<T> target, std::type_identity_t<std::function<void(T&)>> work, float delaySeconds = 0) {
    post([target = std::move(target), work = std::move(work)] {
      if (T* t = target.get()) work(*t);
    }, delaySeconds);
  }

  // Main thread, once a frame: runs the delayed work that is due, then
  // everything posted since the last drain. Returns how many items ran.
  std::size_t drain(const FrameClock& clock);
  // Items not yet run, delayed ones included. Main thread.
  std::size_t pending() const;
  // Real seconds until the next drain has work (0: there is some now); none
  // when nothing waits. Main thread.
  std::optional<double> secondsUntilDue(const FrameClock& clock) const;
  // Called, on the posting thread, after each post: a loop asleep until
  // something is due wakes for it. Any thread.
  void setWakeup(std::function<void()> wakeup);

 private:
  struct Item {
    std::function<void()> work;
    float delay = 0;
  };
  struct Delayed {
    std::function<void()> work;
    double due;
    std::uint64_t receivedFrame;
    std::uint64_t seq;
  };
  static void run(std::function<void()>& work);

  mutable std::mutex mutex_;
  std::vector<Item> items_;       // guarded by mutex_
  std::shared_ptr<const std::function<void()>> wakeup_;  // guarded by mutex_
  std::vector<Item> batch_;       // main thread: reused between drains
  std::vector<Delayed> delayed_;  // main thread
  std::uint64_t delayedSeq_ = 0;
};

}  // namespace engine
