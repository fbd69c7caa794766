#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

// Pointer-down and pointer-up on any element, for scenes (bindings) and code
// (listeners), e.g. hold-to-scroll buttons. Put it on the object whose image
// is touched, or on one of its parents.
class PointerEvents : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  PointerEvents() = default;
  PointerEvents(const PointerEvents& other)
      : Component(other), onPointerDownBindings(other.onPointerDownBindings),
        onPointerUpBindings(other.onPointerUpBindings) {}

  std::vector<ButtonBinding> onPointerDownBindings;
  std::vector<ButtonBinding> onPointerUpBindings;

  void addDownListener(std::function<void()> handler) { down_.push_back(std::move(handler)); }
  void addUpListener(std::function<void()> handler) { up_.push_back(std::move(handler)); }
  // True between a pointer-down on it and the matching pointer-up.
  bool isHeld() const { return held_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

  static void describe(TypeBuilder<PointerEvents>& t);

 protected:
  void onDisable() override { held_ = false; }

 private:
  std::vector<std::function<void()>> down_, up_;
  bool held_ = false;
};

}  // namespace engine
