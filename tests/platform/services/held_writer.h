#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/services/background_writer.h"

namespace engine::testkit {

// Keeps a background writer busy until release(): whatever is posted
// meanwhile waits, so a test sees that it is not written on the caller's
// thread, and then that it is written.
class HeldWriter {
 public:
  explicit HeldWriter(BackgroundWriter& writer) : state_(std::make_shared<State>()) {
    if (!writer.background()) throw std::logic_error("a synchronous writer cannot be held");
    writer.post("held-by-the-test", [state = state_] {
      std::unique_lock lock(state->mutex);
      state->running = true;
      state->changed.notify_all();
      state->changed.wait(lock, [&] { return state->released; });
    });
    // Running, not waiting: nothing posted later can take its place.
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->running; });
  }
  ~HeldWriter() { release(); }
  HeldWriter(const HeldWriter&) = delete;
  HeldWriter& operator=(const HeldWriter&) = delete;

  void release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool released = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine::testkit
