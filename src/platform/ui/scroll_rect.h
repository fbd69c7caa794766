#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

enum class ScrollMovement { Elastic, Clamped, Unrestricted };
template <>
struct EnumNames<ScrollMovement> {
  static constexpr const char* names[] = {"elastic", "clamped", "unrestricted"};
};

// A scroll view: `content` (usually a child of the viewport holding a
// HorizontalLayout) slides inside the viewport (the own object unless set) by
// dragging or through the normalized position. Put a RectMask on the
// viewport so items outside it are neither drawn nor touched.
//
// Horizontal position: 0 = content's left edge at the viewport's left edge,
// 1 = content's right edge at the viewport's right edge. The setter does not
// clamp: a value past an end moves the content past it, and an elastic view
// then springs back over `elasticity` seconds (a clamped one snaps back at
// its next update). Content narrower than the viewport reads 0 (or 1 when it
// sits right of the left edge).
class ScrollRect : public Component, public DragHandler {
 public:
  Ref<Object> content;
  Ref<Object> viewport;   // null: the own object
  bool horizontal = true;
  bool vertical = false;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;          // seconds to spring back from past an end
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting

  float horizontalNormalizedPosition() const { return normalizedPosition(0); }
  void setHorizontalNormalizedPosition(float position) { setNormalizedPosition(0, position); }
  // 0 = bottom, 1 = top.
  float verticalNormalizedPosition() const { return normalizedPosition(1); }
  void setVerticalNormalizedPosition(float position) { setNormalizedPosition(1, position); }
  // Scrolls the least distance that shows `item` (an element under the
  // content) whole, `margin` canvas units clear of the viewport's edges (the
  // hold-to-scroll tabs sit there), never past an end of the content. For the
  // keyboard focus; a finger drags instead.
  void scrollIntoView(const Object& item, float margin = 0);
  // Turns a page sideways: forward (direction > 0), the first item of the
  // content not shown whole before the right edge comes to the left edge;
  // back, the last one not shown whole after the left edge comes to the
  // right edge. Edges are `margin` units inside the viewport's; never past an
  // end of the content. For arrows that step a page on a tap.
  void stepPage(int direction, float margin = 0);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // Fired with the normalized position whenever the content moved.
  Event<Vec2> onValueChanged;
  // A handler that belongs to the view itself.
  void addListener(std::function<void(Vec2)> handler) { onValueChanged.add(*this, std::move(handler)); }

  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;

  static void describe(TypeBuilder<ScrollRect>& t);

  ScrollRect() = default;
  ScrollRect(const ScrollRect& o)
      : Component(o), content(o.content), viewport(o.viewport), horizontal(o.horizontal), vertical(o.vertical),
        movementType(o.movementType), elasticity(o.elasticity), inertia(o.inertia),
        decelerationRate(o.decelerationRate) {}

 protected:
  void update() override;
  // Dragged, gliding or springing back. A spring's speed only tends to
  // zero: below a unit a second, with the content no longer moving, it rests.
  bool wantsUpdate() const override {
    return content && (dragging_ || moved_ || std::fabs(velocity_.x) >= 1 || std::fabs(velocity_.y) >= 1);
  }
  void onDisable() override;

 private:
  const Object& viewObject() const;
  Rect viewBounds() const;     // viewport's rectangle in its own space
  Rect contentBounds() const;  // content's rectangle in the viewport's space
  Rect boundsInView(const Object& element) const;
  float normalizedPosition(int axis) const;
  void setNormalizedPosition(int axis, float position);
  // How far the content must move (viewport units) to be back within bounds,
  // were its lower-left corner at `contentMin`.
  Vec2 offsetFor(Vec2 contentMin, const Rect& view, const Rect& contentRect) const;
  void moveContent(Vec2 deltaInView);
  void notify();
  void refreshContentLayout() const;

  bool dragging_ = false;
  bool moved_ = false;  // the last update moved the content
  Vec2 dragStartPointer_{};   // viewport units
  Vec2 dragStartContent_{};   // content's lower-left corner, viewport units
  Vec2 velocity_{};
  Vec2 previousMin_{};
  bool hasPrevious_ = false;
};

}  // namespace engine
