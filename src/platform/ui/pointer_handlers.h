#pragma once

#include "platform/core/math.h"

namespace engine {

// What the UI system tells an element about the pointer (mouse or finger, one
// pointer), in canvas units, y up.
struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the last event of this press
};

// Components take part in pointer handling by also deriving from these. The
// UI system hit-tests the point (top-most element first, in drawing order),
// then walks up from the element that was hit to the first object with an
// active and enabled handler of the kind. Hidden objects get nothing.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that received the pointer-down, wherever the pointer is
// released, and also when a drag takes the press over.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& event) = 0;
};

// Sent when the pointer goes down and comes up on the same object without a
// drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& event) = 0;
};

// A drag starts once the pressed pointer has moved past the drag threshold.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& event) = 0;
  virtual void onDrag(const PointerEvent& event) = 0;
  virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
