/*
 * Moves a content object within a view by dragging, fling, spring-back and calls from code, with
 * all distances measured in the view's local space. A scroll compares the content's bounds with
 * the view's, works out a delta, and passes it to moveContent() and then notify(). offsetFor() is
 * the shared rule for where the ends are. The drag callbacks place the content directly; update()
 * meanwhile samples its speed, and after release uses that velocity for the fling or the spring.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/horizontal_layout.h"

namespace engine {
namespace {

float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void set(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float minOf(const Rect& r, int axis) { return axis == 0 ? r.xMin : r.yMin; }
float sizeOf(const Rect& r, int axis) { return axis == 0 ? r.width() : r.height(); }

// How far content dragged `over` past an end follows the finger: less and
// less the further it goes.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Keeps the sign of `over` and approaches viewSize without reaching it. In a view of 400, going
  // 100 past gives about 48, and 400 past gives about 142.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring. `velocity` is updated in place, so the caller must keep
// it between frames; `e` approximates exp(-x), which keeps long frames stable.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Once the step has reached or crossed the target, it lands exactly there and drops the
  // velocity, so the spring does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
  t.setting("content", &ScrollRect::content)
      .setting("viewport", &ScrollRect::viewport)
      .setting("horizontal", &ScrollRect::horizontal)
      .setting("vertical", &ScrollRect::vertical)
      .setting("movementType", &ScrollRect::movementType)
      .setting("elasticity", &ScrollRect::elasticity)
      .setting("inertia", &ScrollRect::inertia)
      .setting("decelerationRate", &ScrollRect::decelerationRate)
      .property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::setHorizontalNormalizedPosition)
      .operation("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
      .operation("stopMovement", &ScrollRect::stopMovement);
}

const Object& ScrollRect::viewObject() const { return viewport ? *viewport.get() : object(); }

Rect ScrollRect::viewBounds() const { return geometryOf(viewObject()).rect; }

void ScrollRect::refreshContentLayout() const {
  if (!content) return;
  if (auto* layout = content->getComponent<HorizontalLayout>(); layout && layout->enabled()) layout->layoutNow();
}

Rect ScrollRect::contentBounds() const { return boundsInView(*content.get()); }

// Takes all four corners through world space into the view's space, since two opposite corners
// would not bound a rotated element.
Rect ScrollRect::boundsInView(const Object& element) const {
  const ElementGeometry v = geometryOf(viewObject());
  const ElementGeometry c = geometryOf(element);
  const Affine toView = v.world.inverse() * c.world;
  return Rect::bounding({toView.apply({c.rect.xMin, c.rect.yMin}), toView.apply({c.rect.xMax, c.rect.yMin}),
                         toView.apply({c.rect.xMax, c.rect.yMax}), toView.apply({c.rect.xMin, c.rect.yMax})});
}

float ScrollRect::normalizedPosition(int axis) const {
  if (!content) return 0;
  refreshContentLayout();
  const Rect view = viewBounds(), c = contentBounds();
  const float hidden = sizeOf(c, axis) - sizeOf(view, axis);
  // Content that fits has no range to divide by, so the answer is just 0 or 1. Otherwise, a view
  // starting at 0 with 600 hidden and the content's minimum at -300 gives 0.5.
  if (hidden <= 0.01f) return minOf(view, axis) > minOf(c, axis) ? 1.0f : 0.0f;
  return (minOf(view, axis) - minOf(c, axis)) / hidden;
}

void ScrollRect::setNormalizedPosition(int axis, float position) {
  if (!content) {
    log("ScrollRect '" + object().path() + "': no content to scroll.");
    return;
  }
  if (!std::isfinite(position)) {
    log("ScrollRect '" + object().path() + "': ignoring a scroll position that is not a number.");
    return;
  }
  refreshContentLayout();
  const Rect view = viewBounds(), c = contentBounds();
  const float hidden = sizeOf(c, axis) - sizeOf(view, axis);
  // `position` is not clamped: values outside 0 to 1 put the content past an end. With 600 hidden
  // and the view starting at 0, 0.25 asks for a minimum of -150.
  const float wantMin = minOf(view, axis) - position * hidden;
  Vec2 delta{};
  set(delta, axis, wantMin - minOf(c, axis));
  if (delta.x != 0 || delta.y != 0) {
    moveContent(delta);
    notify();
  }
}

void ScrollRect::scrollIntoView(const Object& item, float margin) {
  if (!content || !content->isAncestorOf(&item)) {
    log("ScrollRect '" + object().path() + "': '" + item.path() + "' is not in its content; not scrolled.");
    return;
  }
  refreshContentLayout();
  // A fling still running would carry the item away again on the next update().
  stopMovement();
  const Rect view = viewBounds(), c = contentBounds(), r = boundsInView(item);
  Vec2 delta{};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    // For a view from 0 to 400 and a margin of 120, the item should lie within 120 to 280; one at
    // 200 to 300 moves by -20.
    const float lo = minOf(view, axis) + margin, hi = minOf(view, axis) + sizeOf(view, axis) - margin;
    const float itemLo = minOf(r, axis), itemHi = itemLo + sizeOf(r, axis);
    // An item wider than the room left shows its start.
    if (itemLo < lo || sizeOf(r, axis) > hi - lo) set(delta, axis, lo - itemLo);
    else if (itemHi > hi) set(delta, axis, hi - itemHi);
  }
  // Never past an end, whatever the movement type: the focus must stay put.
  const Vec2 moved{c.xMin + delta.x, c.yMin + delta.y};
  // The margin cannot be kept at the ends. A first item flush with the start asks for +120, and
  // offsetFor() takes the 120 back, so nothing moves.
  delta = delta + offsetFor(moved, view, c);
  if (delta.x != 0 || delta.y != 0) {
    moveContent(delta);
    notify();
  }
}

void ScrollRect::stepPage(int direction, float margin) {
  if (!content || direction == 0 || !horizontal) return;
  refreshContentLayout();
  stopMovement();
  const Rect view = viewBounds(), c = contentBounds();
  const float lo = view.xMin + margin, hi = view.xMax - margin;
  constexpr float kSlack = 0.5f;  // an item flush with an edge counts as shown
  std::optional<float> delta;
  const std::size_t n = content->childCount();
  // Searches from the start when going forward and from the end when going back, so with children
  // in left-to-right order the first match is the nearest item not fully shown. It is then aligned
  // to the opposite edge, which makes the step about a page long.
  for (std::size_t k = 0; k < n && !delta; ++k) {
    const Object& item = *content->child(direction > 0 ? k : n - 1 - k);
    if (!item.activeSelf()) continue;
    const Rect r = boundsInView(item);
    if (direction > 0 && r.xMax > hi + kSlack) delta = lo - r.xMin;
    if (direction < 0 && r.xMin < lo - kSlack) delta = hi - r.xMax;
  }
  if (!delta) return;
  Vec2 d{*delta, 0};
  d = d + offsetFor(Vec2{c.xMin + d.x, c.yMin}, view, c);
  if (d.x != 0) {
    moveContent(d);
    notify();
  }
}

// Returns the correction that brings content at `contentMin` back within its ends, zero on axes
// that do not scroll. Only the size of `contentRect` is used, so callers can test a position
// before moving there. With a view from 0 to 400 and content 1000 long at -700, the end lies at
// 300 and the result is +100.
Vec2 ScrollRect::offsetFor(Vec2 contentMin, const Rect& view, const Rect& contentRect) const {
  Vec2 off{};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float cMin = get(contentMin, axis), cSize = sizeOf(contentRect, axis);
    const float vMin = minOf(view, axis), vSize = sizeOf(view, axis);
    float o = 0;
    if (cSize <= vSize) o = vMin - cMin;  // short content rests at the start
    else if (cMin > vMin) o = vMin - cMin;
    else if (cMin + cSize < vMin + vSize) o = vMin + vSize - (cMin + cSize);
    set(off, axis, o);
  }
  return off;
}

void ScrollRect::moveContent(Vec2 deltaInView) {
  Object& c = *content.get();
  const Affine viewWorld = geometryOf(viewObject()).world;
  const Affine parentWorld = c.parent() ? geometryOf(*c.parent()).world : Affine{};
  // localPosition is in the parent's space, so the delta goes through world space as a vector,
  // without translation. A view scaled by 2 under an unscaled content parent turns 10 into 20.
  const Vec2 d = parentWorld.inverse().applyVector(viewWorld.applyVector(deltaInView));
  c.localPosition.x += d.x;
  c.localPosition.y += d.y;
}

void ScrollRect::notify() {
  // Working out the normalized positions runs the layout and measures bounds, so it is skipped
  // when nobody listens.
  if (onValueChanged.listenerCount() == 0) return;
  onValueChanged(Vec2{normalizedPosition(0), normalizedPosition(1)});
}

void ScrollRect::onBeginDrag(const PointerEvent& event) {
  if (!content || !isActiveAndEnabled()) return;
  refreshContentLayout();
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down: the content stays under it once the drag starts.
  dragStartPointer_ = geometryOf(viewObject()).screenToLocal(event.pressPosition);
  const Rect c = contentBounds();
  dragStartContent_ = {c.xMin, c.yMin};
}

void ScrollRect::onDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  const Vec2 at = geometryOf(viewObject()).screenToLocal(event.position);
  const Rect view = viewBounds(), c = contentBounds();
  Vec2 target{c.xMin, c.yMin};
  if (horizontal) target.x = dragStartContent_.x + (at.x - dragStartPointer_.x);
  if (vertical) target.y = dragStartContent_.y + (at.y - dragStartPointer_.y);
  if (movementType != ScrollMovement::Unrestricted) {
    // Going 100 past the start of a 400 wide view gives an offset of -100: Clamped stops at the
    // edge, while Elastic gives about 48 back, so the content trails the finger.
    const Vec2 off = offsetFor(target, view, c);
    target = target + off;
    if (movementType == ScrollMovement::Elastic) {
      target.x -= rubberDelta(off.x, view.width());
      target.y -= rubberDelta(off.y, view.height());
    }
  }
  const Vec2 delta{target.x - c.xMin, target.y - c.yMin};
  if (delta.x != 0 || delta.y != 0) {
    moveContent(delta);
    notify();
  }
}

// velocity_ is left alone here, as update() continues the fling from it.
void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
  hasPrevious_ = false;
}

void ScrollRect::update() {
  if (!content) return;
  // Scrolling answers the finger, not the game's time scale.
  const float dt = Engine::current().clock().realDeltaTime;
  // The drag branch divides by dt to get the speed.
  if (dt <= 0) return;
  refreshContentLayout();
  const Rect view = viewBounds(), c = contentBounds();
  const Vec2 min{c.xMin, c.yMin};
  Vec2 next = min;
  if (!dragging_) {
    const Vec2 off = movementType == ScrollMovement::Unrestricted ? Vec2{} : offsetFor(min, view, c);
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) continue;
      float v = get(velocity_, axis), p = get(min, axis);
      // Past an end the spring takes over from inertia but starts with the same velocity, so a
      // fling runs into it smoothly.
      if (movementType == ScrollMovement::Elastic && get(off, axis) != 0) {
        p = smoothDamp(p, p + get(off, axis), v, elasticity, dt);
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second: at 0.1, a speed of 1000
        // falls to 100, whatever the frame rate. Below 1 unit per second it stops.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      set(velocity_, axis, v);
      set(next, axis, p);
    }
    if (movementType == ScrollMovement::Clamped) next = next + offsetFor(next, view, c);
  } else if (inertia && hasPrevious_) {
    // Follow the finger's speed, smoothed, so a fling carries on after release.
    const Vec2 speed{(min.x - previousMin_.x) / dt, (min.y - previousMin_.y) / dt};
    // At 60 frames per second each frame closes a sixth of the gap to the measured speed; a frame
    // of 0.1 s or longer takes it over whole.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = {velocity_.x + (speed.x - velocity_.x) * k, velocity_.y + (speed.y - velocity_.y) * k};
  }
  const Vec2 delta{next.x - min.x, next.y - min.y};
  moved_ = std::fabs(delta.x) > 1e-4f || std::fabs(delta.y) > 1e-4f;
  if (moved_) {
    moveContent(delta);
    notify();
  }
  // Stores the place after this frame's own move, so that a drag starting next does not count that
  // move as finger speed.
  previousMin_ = next;
  hasPrevious_ = true;
}

}  // namespace engine
