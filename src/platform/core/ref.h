#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

namespace engine {

// The shared "still alive" flag of an object or component. Whatever may outlive
// its target holds one of these instead of trusting a raw pointer.
using LifeToken = std::shared_ptr<bool>;

// A handle to an object or component that knows when its target is gone.
// get() is null once the target has been destroyed.
//
// Only real upcasts convert implicitly (Ref<Image> to Ref<Component>); going
// down is refCast<Image>(ref), which checks the type and gives a null Ref
// when the target is something else.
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
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}  // NOLINT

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
  template <class>
  friend class Ref;
  template <class To, class From>
  friend Ref<To> refCast(const Ref<From>& from);

  T* ptr_ = nullptr;
  LifeToken alive_;
};

// The checked downcast: the same target as To, or a null Ref when the target
// is gone or is not a To.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
  static_assert(std::is_polymorphic_v<From> || std::convertible_to<From*, To*>,
                "refCast needs a polymorphic source type to check the cast");
  Ref<To> to;
  From* source = from.get();
  if (!source) return to;
  To* target = nullptr;
  if constexpr (std::convertible_to<From*, To*>)
    target = source;
  else
    target = dynamic_cast<To*>(source);
  if (target) {
    to.ptr_ = target;
    to.alive_ = from.alive_;
  }
  return to;
}

}  // namespace engine
