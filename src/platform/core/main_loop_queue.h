#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread (ad SDK callbacks, HTTP workers) and run on the
// main thread at the start of the next frame, in posting order. Work posted
// while the queue drains runs in the following frame.
class MainLoopQueue {
 public:
  void post(std::function<void()> work);
  // Runs everything posted so far; returns how many items ran.
  std::size_t drain();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

}  // namespace engine
