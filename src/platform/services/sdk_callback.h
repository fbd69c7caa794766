#pragma once

#include <functional>
#include <mutex>

namespace engine {

// One report slot of an ad SDK: the game connects a handler on the main
// thread, the network calls it from a thread of its own. Setting and calling
// may overlap, so the slot is locked; the handler itself runs unlocked and
// must hand its work to the main loop.
template <class... A>
class SdkCallback {
 public:
  using Handler = std::function<void(const A&...)>;

  void connect(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  void disconnect() { connect(nullptr); }
  bool connected() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
  }
  // Calls the handler if one is connected.
  void operator()(const A&... args) const {
    Handler h;
    {
      std::lock_guard lock(mutex_);
      h = handler_;
    }
    if (h) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  Handler handler_;
};

}  // namespace engine
