/*
 * Registers the canvas settings and picks out the Canvas that acts as a root: disabled canvases
 * count neither as the root nor as one above it.
 */
#include "platform/ui/canvas.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.setting("perspective", &Canvas::perspective).setting("sortingOrder", &Canvas::sortingOrder);
}

const Canvas* topLevelCanvasOn(const Object& object) {
  const auto* canvas = object.getComponent<Canvas>();
  if (!canvas || !canvas->enabled()) return nullptr;
  for (const Object* up = object.parent(); up; up = up->parent())
    if (const auto* above = up->getComponent<Canvas>(); above && above->enabled()) return nullptr;
  return canvas;
}

}  // namespace engine
