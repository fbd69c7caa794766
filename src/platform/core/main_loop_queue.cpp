#include "platform/core/main_loop_queue.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

void MainLoopQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

std::size_t MainLoopQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      log(std::string("Main-loop work threw: ") + e.what());
    }
  }
  return batch.size();
}

std::size_t MainLoopQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace engine
