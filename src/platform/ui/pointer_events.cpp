/*
 * Passes a press and its release first to the scene's bindings, then to listeners added in code;
 * the held flag changes before either runs.
 */
#include "platform/ui/pointer_events.h"

namespace engine {

void PointerEvents::describe(TypeBuilder<PointerEvents>& t) {
  t.setting("onPointerDown", &PointerEvents::onPointerDownBindings)
      .setting("onPointerUp", &PointerEvents::onPointerUpBindings);
}

void PointerEvents::onPointerDown(const PointerEvent&) {
  held_ = true;
  invokeBindings(onPointerDownBindings, object());
  // Loops over a copy, so a listener may add another meanwhile.
  auto handlers = down_;
  for (auto& h : handlers) h();
}

void PointerEvents::onPointerUp(const PointerEvent&) {
  held_ = false;
  invokeBindings(onPointerUpBindings, object());
  auto handlers = up_;
  for (auto& h : handlers) h();
}

}  // namespace engine
