#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/geometry.h"

namespace engine {

// One active object as it is drawn this frame.
struct VisualNode {
  Object& object;
  ElementGeometry geometry;   // as drawn: includes a held button's pressed scale
  Color tint;                 // multiplies the element's colours (a disabled button dims its subtree)
  bool clipped = false;       // whether `clip` applies
  Rect clip;                  // canvas units, from RectMasks above
};

// Visits every active object of the live tree in drawing order: top-level
// children of the scene root, then of the persistent root, ordered by their
// Canvas's sortingOrder (stable), each depth first with a parent before its
// children and children in sibling order. What comes later is drawn on top.
// Hit testing walks the same order, so what is seen is what is touched.
void walkVisible(Engine& engine, const std::function<void(const VisualNode&)>& visit);

// The top-level objects of the live tree in the order walkVisible draws them
// (for walks that need the order but not the geometry).
std::vector<Object*> drawOrderLayers(Engine& engine);

Color multiply(Color a, Color b);

}  // namespace engine
