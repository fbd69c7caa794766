#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

// The rewarded-completed event: any number of listeners, called in the order
// they subscribed. A subscription belongs to its subscriber component and ends
// with it, so a listener whose mode has gone is never called.
class RewardedEvent {
 public:
  // Adds one listener owned by `subscriber`.
  void subscribe(const engine::Component& subscriber, std::function<void()> listener);
  // Removes the listeners `subscriber` added; nothing happens if it has none.
  void unsubscribe(const engine::Component& subscriber);
  // True if at least one listener's subscriber is still alive.
  bool hasListeners() const;
  // Calls each live listener once, in subscription order. Listeners may
  // subscribe or unsubscribe while it runs; those added join the next fire.
  void fire();
  // Drops every listener (tests).
  void clear() { listeners_.clear(); }

 private:
  struct Listener {
    const engine::Component* key;
    engine::LifeToken life;
    std::function<void()> call;
    bool removed = false;
  };
  std::vector<Listener> listeners_;
  int firing_ = 0;
};
