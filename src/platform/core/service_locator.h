#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// The one place the game finds its services: sound output, analytics SDK,
// preferences, settings, random numbers, data folder, the two ad networks
// and the address opener (HTTP joins them). Each service is an interface with a default
// that is safe anywhere (a silent output, an offline SDK), made on first use;
// the app provides the real ones at start-up and tests swap in their own.
//
// Adding a service is one line in its class:
//
//   class UrlOpener {
//    public:
//     static std::unique_ptr<UrlOpener> makeDefault();  // the locator's fallback
//     ...
//   };
//   Locator::get<UrlOpener>().open(url);
//
// get() may be called from any thread; provide() belongs to start-up and
// tests (a replaced service dies at once, so nobody may still hold it).
class Locator {
 public:
  template <class S>
  static S& get() {
    Slot<S>& slot = slotOf<S>();
    if (S* s = slot.current.load(std::memory_order_acquire)) return *s;
    std::lock_guard lock(slot.mutex);
    if (!slot.owned) place(slot, S::makeDefault());
    return *slot.owned;
  }

  // Puts `service` in place of the current one; null means the default
  // again, made on next use.
  template <class S>
  static void provide(std::unique_ptr<S> service) {
    Slot<S>& slot = slotOf<S>();
    std::unique_ptr<S> old;
    {
      std::lock_guard lock(slot.mutex);
      old = std::move(slot.owned);
      place(slot, std::move(service));
    }
    // The old one dies outside the lock: an ad network joining its thread
    // may have that thread ask the locator once more.
  }

  // Every service back to its default (tests that start from scratch).
  static void resetAllForTesting();

 private:
  template <class S>
  struct Slot {
    std::mutex mutex;
    std::unique_ptr<S> owned;
    std::atomic<S*> current{nullptr};
  };

  template <class S>
  static void place(Slot<S>& slot, std::unique_ptr<S> service) {
    slot.current.store(service.get(), std::memory_order_release);
    slot.owned = std::move(service);
  }
  template <class S>
  static Slot<S>& slotOf() {
    // Leaked on purpose: services may be used during static teardown.
    static Slot<S>* slot = [] {
      auto* s = new Slot<S>();
      addReset([] { provide<S>(nullptr); });
      return s;
    }();
    return *slot;
  }
  static void addReset(std::function<void()> reset);
};

// Swaps a service for one scope, then puts the default back (tests).
template <class S>
class ScopedService {
 public:
  explicit ScopedService(std::unique_ptr<S> service) : service_(service.get()) {
    Locator::provide<S>(std::move(service));
  }
  ~ScopedService() { Locator::provide<S>(nullptr); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;
  S& operator*() const { return *service_; }
  S* operator->() const { return service_; }

 private:
  S* service_;
};

}  // namespace engine
