/*
 * Flattens the live object tree into a sequence of visits with geometry, tint and clip already
 * worked out. walkVisible takes the layers from drawOrderLayers and starts each with a fresh
 * WalkState. visitNode recurses with that state passed by value, so changes reach descendants but
 * never leak to siblings.
 */
#include "platform/ui/visual_walk.h"

#include <algorithm>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"

namespace engine {
namespace {

struct WalkState {
  Color tint{255, 255, 255, 255};
  bool clipped = false;
  Rect clip;
};

void visitNode(Object& object, const ElementGeometry& parent, WalkState state,
               const std::function<void(const VisualNode&)>& visit) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.activeInHierarchy()) return;
  ElementGeometry g = placedGeometry(parent, object);
  if (const auto* button = object.getComponent<Button>(); button && button->enabled()) {
    if (!button->interactable) state.tint = multiply(state.tint, button->disabledColor);
    if (button->isHeld() && button->pressedScale != 1.0f) {
      const Affine s = Affine::scaling(button->pressedScale, button->pressedScale);
      // Scaling g before the visit and the recursion makes the children scale with the held
      // button.
      g.world = g.world * s;
      g.screen = g.screen * s;
    }
  }
  visit(VisualNode{object, g, state.tint, state.clipped, state.clip});
  // Read after the visit, so a mask clips its descendants but not its own object.
  if (const auto* mask = object.getComponent<RectMask>(); mask && mask->enabled()) {
    const Rect bounds = g.screenBounds();
    state.clip = state.clipped ? state.clip.intersect(bounds) : bounds;
    state.clipped = true;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) visitNode(*object.child(i), g, state, visit);
}

}  // namespace

Color multiply(Color a, Color b) {
  // Adding 127 rounds to nearest: 128 by 129 gives 65, where truncating gives 64. 255 leaves the
  // other value unchanged.
  auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

std::vector<Object*> drawOrderLayers(Engine& engine) {
  struct Layer {
    Object* object;
    int order;
  };
  std::vector<Layer> layers;
  for (Object* root : {&engine.sceneRoot(), &engine.persistentRoot()})
    for (std::size_t i = 0; i < root->childCount(); ++i) {
      Object* top = root->child(i);
      const auto* canvas = top->getComponent<Canvas>();
      // Without an enabled Canvas the order is 0, so negative orders are drawn beneath.
      layers.push_back({top, canvas && canvas->enabled() ? canvas->sortingOrder : 0});
    }
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  std::vector<Object*> out;
  out.reserve(layers.size());
  for (const Layer& l : layers) out.push_back(l.object);
  return out;
}

void walkVisible(Engine& engine, const std::function<void(const VisualNode&)>& visit) {
  const ElementGeometry canvas = canvasGeometry();
  for (Object* top : drawOrderLayers(engine)) visitNode(*top, canvas, WalkState{}, visit);
}

}  // namespace engine
