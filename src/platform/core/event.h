#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

// A signal with any number of listeners, each owned by a component: a
// listener lives only as long as its owner, so a destroyed component is never
// called. Listeners run in the order they subscribed.
//
//   Event<int> scoreChanged;
//   scoreChanged.add(*this, "ShowScore", [this](int s) { ShowScore(s); });
//   scoreChanged.remove(*this, "ShowScore");
//   scoreChanged(12);
//
// A listener is named by its owner and a key, so another piece of code can
// remove "ShowScore of this controller" without keeping a handle. Adding the
// same owner and key again replaces the handler in its place (subscribing
// twice from onEnable does not call twice); an empty key never replaces.
// Removing an absent listener does nothing.
//
// Firing is safe against anything its listeners do: a listener added during
// a fire first runs at the next fire; one removed (or whose owner is
// destroyed) during a fire is not called later in that fire; the event itself
// may be destroyed by a listener, which ends the fire. Main thread only.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  ~Event() {
    if (alive_) *alive_ = false;
  }
  // Moving takes the listeners (a tween hands its completion on); an event is
  // never copied, since copies would call every listener twice.
  Event(Event&& other) noexcept : listeners_(std::move(other.listeners_)) { other.listeners_.clear(); }
  Event& operator=(Event&& other) noexcept {
    listeners_ = std::move(other.listeners_);
    other.listeners_.clear();
    return *this;
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void add(const Component& owner, std::string key, Handler handler) {
    if (!key.empty())
      for (Listener& l : listeners_)
        if (!l.removed && l.owner == owner.lifeToken() && l.key == key) {
          l.handler = std::make_shared<const Handler>(std::move(handler));
          return;
        }
    listeners_.push_back(
        Listener{owner.lifeToken(), std::move(key), std::make_shared<const Handler>(std::move(handler))});
  }
  void add(const Component& owner, Handler handler) { add(owner, std::string(), std::move(handler)); }

  void remove(const Component& owner, std::string_view key) {
    markRemoved([&](const Listener& l) { return l.owner == owner.lifeToken() && l.key == key; });
  }
  // Every listener of the owner, keyed or not.
  void removeAll(const Component& owner) {
    markRemoved([&](const Listener& l) { return l.owner == owner.lifeToken(); });
  }
  void clear() {
    markRemoved([](const Listener&) { return true; });
  }

  // Listeners whose owner is alive.
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const Listener& l : listeners_) n += l.callable() ? 1 : 0;
    return n;
  }
  bool has(const Component& owner, std::string_view key) const {
    for (const Listener& l : listeners_)
      if (l.callable() && l.owner == owner.lifeToken() && l.key == key) return true;
    return false;
  }

  void fire(Args... args) {
    if (listeners_.empty()) return;
    if (!alive_) alive_ = std::make_shared<bool>(true);
    const std::shared_ptr<bool> alive = alive_;  // this event may die in a listener
    struct Firing {  // also unwinds when a handler throws
      Event& e;
      const std::shared_ptr<bool>& alive;
      explicit Firing(Event& ev, const std::shared_ptr<bool>& a) : e(ev), alive(a) { ++e.firing_; }
      ~Firing() {
        if (*alive && --e.firing_ == 0) e.compact();
      }
    } firing(*this, alive);
    // Indices, not iterators: a deque keeps its elements in place when a
    // listener appends, and only listeners present at the start run.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      if (!listeners_[i].callable()) continue;
      // Held by a copy: a listener may replace or remove itself while running.
      const std::shared_ptr<const Handler> handler = listeners_[i].handler;
      (*handler)(args...);
      if (!*alive) return;
    }
  }
  void operator()(Args... args) { fire(std::forward<Args>(args)...); }

 private:
  struct Listener {
    LifeToken owner;
    std::string key;
    std::shared_ptr<const Handler> handler;
    bool removed = false;
    bool callable() const { return !removed && owner && *owner && handler && *handler; }
  };

  template <class Match>
  void markRemoved(Match match) {
    for (Listener& l : listeners_)
      if (match(l)) l.removed = true;
    if (firing_ == 0) compact();
  }
  void compact() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.callable(); });
  }

  std::deque<Listener> listeners_;
  int firing_ = 0;
  std::shared_ptr<bool> alive_;  // made at the first fire
};

}  // namespace engine
