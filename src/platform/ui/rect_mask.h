#pragma once

#include "platform/core/component.h"
#include "platform/data/type_builder.h"

namespace engine {

// Clips everything under its object (not the object's own image) to the
// object's on-screen bounds, for drawing and for the pointer alike: the
// viewport of a scroll view, so items scrolled out of it neither show nor
// take taps.
class RectMask : public Component {
 public:
  static void describe(TypeBuilder<RectMask>&) {}
};

}  // namespace engine
