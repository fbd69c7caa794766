#include "game/ads/rewarded_event.h"

#include <algorithm>

void RewardedEvent::subscribe(const engine::Component& subscriber, std::function<void()> listener) {
  listeners_.push_back(Listener{&subscriber, subscriber.lifeToken(), std::move(listener)});
}

void RewardedEvent::unsubscribe(const engine::Component& subscriber) {
  for (Listener& l : listeners_)
    if (l.key == &subscriber) l.removed = true;
  if (firing_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

bool RewardedEvent::hasListeners() const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [](const Listener& l) { return !l.removed && l.life && *l.life; });
}

void RewardedEvent::fire() {
  ++firing_;
  // By index: a listener may subscribe more while we walk.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].removed || !listeners_[i].life || !*listeners_[i].life) continue;
    std::function<void()> call = listeners_[i].call;  // the listener may unsubscribe itself
    call();
  }
  --firing_;
  if (firing_ == 0)
    std::erase_if(listeners_, [](const Listener& l) { return l.removed || !l.life || !*l.life; });
}
