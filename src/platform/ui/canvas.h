#pragma once

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/ui/geometry.h"

namespace engine {

// The root of a screen's UI. A Canvas with no Canvas above it covers the
// whole 1080 x 1920 reference canvas whatever its own transform says; the
// display letterboxes that canvas into the window.
//
// Depth: an element's z (the sum of its and its ancestors' z) is drawn with a
// perspective divide about the canvas centre, at the apparent scale
// perspective / (perspective + z). Sliding an element toward the viewer
// (negative z) zooms it in; z = 0 draws it as laid out.
//
// Top-level canvases are drawn in ascending sortingOrder; equal orders keep
// the tree order (scene first, then objects that survive scene loads).
class Canvas : public Component {
 public:
  float perspective = kDefaultPerspective;
  int sortingOrder = 0;

  static void describe(TypeBuilder<Canvas>& t);
};

// The Canvas on `object` that drives its rectangle (enabled, with no Canvas
// on an ancestor), or null.
const Canvas* topLevelCanvasOn(const Object& object);

}  // namespace engine
