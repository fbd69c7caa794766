#pragma once

#include <memory>

namespace engine {

// The shared "still alive" flag of an object or component. Whatever may outlive
// its target holds one of these instead of trusting a raw pointer.
using LifeToken = std::shared_ptr<bool>;

// A handle to an object or component that knows when its target is gone.
// get() is null once the target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target) {
      ptr_ = target;
      alive_ = target->lifeToken();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return (ptr_ && alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* ptr_ = nullptr;
  LifeToken alive_;
};

}  // namespace engine
