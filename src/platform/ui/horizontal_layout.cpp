/*
 * Places active children in a row and skips the work when nothing relevant has changed. layoutNow
 * walks the children with a running x, writes their anchors and positions, optionally fits its own
 * width, then calls remember to snapshot inputs and outputs. layoutIfChanged compares the live
 * state with that snapshot and runs a new pass on a difference. Enabled layouts also keep
 * themselves in one shared list, which holds bare pointers, so each must leave it before it dies.
 */
#include "platform/ui/horizontal_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/ui/geometry.h"

namespace engine {
namespace {

// Main thread only, like every lifecycle call.
std::vector<HorizontalLayout*>& listed() {
  // The vector is never deleted, so a layout destroyed late in program exit can still take itself
  // off the list.
  static auto* v = new std::vector<HorizontalLayout*>();
  return *v;
}

// The browser build's library has no std::bit_cast yet.
std::uint32_t bits(float f) {
  // Comparing bits lets an unchanged NaN count as equal, where a float comparison would force a
  // pass every time.
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Stretched across its parent, the width it sets depends on the parent's.
bool stretched(const Object& o) { return o.anchorMin.x != o.anchorMax.x && o.parent(); }

}  // namespace

// Covers a layout destroyed without being disabled first; listed_ makes a repeated call harmless.
HorizontalLayout::~HorizontalLayout() { onDestroy(); }

const std::vector<HorizontalLayout*>& HorizontalLayout::enabledLayouts() { return listed(); }

void HorizontalLayout::onEnable() {
  if (!listed_) listed().push_back(this);
  listed_ = true;
  layoutNow();
}

void HorizontalLayout::onDisable() {
  if (listed_) std::erase(listed(), this);
  listed_ = false;
}

void HorizontalLayout::onDestroy() { onDisable(); }

HorizontalLayout::Seen HorizontalLayout::selfState() const {
  const Object& self = object();
  // The parent's width is looked up only when the result depends on it; otherwise a constant 0
  // keeps parent resizes from causing passes.
  const float parentWidth = fitWidth && stretched(self) ? geometryOf(*self.parent()).rect.width() : 0.0f;
  // The fitWidth flag sits at 0x100, above the alignment value, so both share a slot. The two
  // closing zeros fill the array to the 13 slots a child needs.
  return Seen{self.parent(),
              {bits(spacing), bits(paddingLeft), bits(paddingRight), bits(paddingTop), bits(paddingBottom),
               static_cast<std::uint32_t>(childAlignment) | (fitWidth ? 0x100u : 0u), bits(self.anchorMin.x),
               bits(self.anchorMax.x), bits(parentWidth), bits(self.size.x), bits(contentWidth_), 0, 0}};
}

// Anchors and position are results of the pass, kept here so that an outside edit to them triggers
// a new one.
HorizontalLayout::Seen HorizontalLayout::childState(const Object& c) {
  return Seen{&c,
              {(c.activeSelf() ? 1u : 0u) | (c.isDestroyPending() ? 2u : 0u), bits(c.size.x), bits(c.size.y),
               bits(c.localScale.x), bits(c.localScale.y), bits(c.pivot.x), bits(c.pivot.y), bits(c.anchorMin.x),
               bits(c.anchorMin.y), bits(c.anchorMax.x), bits(c.anchorMax.y), bits(c.localPosition.x),
               bits(c.localPosition.y)}};
}

bool HorizontalLayout::layoutIfChanged() {
  const Object& self = object();
  // Slot 0 is the layout itself, so child i is at i + 1; the size check comes first and keeps the
  // loop within seen_.
  bool same = passed_ && seen_.size() == self.childCount() + 1 && seen_[0] == selfState();
  for (std::size_t i = 0; same && i < self.childCount(); ++i) same = seen_[i + 1] == childState(*self.child(i));
  if (same) return false;
  layoutNow();
  return true;
}

void HorizontalLayout::describe(TypeBuilder<HorizontalLayout>& t) {
  t.setting("spacing", &HorizontalLayout::spacing)
      .setting("paddingLeft", &HorizontalLayout::paddingLeft)
      .setting("paddingRight", &HorizontalLayout::paddingRight)
      .setting("paddingTop", &HorizontalLayout::paddingTop)
      .setting("paddingBottom", &HorizontalLayout::paddingBottom)
      .setting("childAlignment", &HorizontalLayout::childAlignment)
      .setting("fitWidth", &HorizontalLayout::fitWidth)
      .operation("layoutNow", &HorizontalLayout::layoutNow);
}

void HorizontalLayout::layoutNow() {
  Object& self = object();
  float x = paddingLeft;
  int placed = 0;
  const float anchorY = childAlignment == VerticalAlign::Top ? 1.0f : (childAlignment == VerticalAlign::Bottom ? 0.0f : 0.5f);
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    Object& c = *self.child(i);
    if (!c.activeSelf() || c.isDestroyPending()) continue;
    // A mirrored child has a negative scale but takes up the same room.
    const float w = c.size.x * std::fabs(c.localScale.x);
    const float h = c.size.y * std::fabs(c.localScale.y);
    // The gap goes before each placed child but the first, so skipped children leave no double
    // gap.
    if (placed++) x += spacing;
    c.anchorMin = {0, anchorY};
    c.anchorMax = {0, anchorY};
    // With padding 10 on both sides, spacing 20 and two 100-wide children with centred pivots, the
    // pivots land at 60 and 180 and the content width is 240.
    c.localPosition.x = x + c.pivot.x * w;
    switch (childAlignment) {
      // Measured down from the top edge with y up: padding 10, height 40 and pivot 0.5 give -30.
      case VerticalAlign::Top: c.localPosition.y = -paddingTop - (1 - c.pivot.y) * h; break;
      case VerticalAlign::Bottom: c.localPosition.y = paddingBottom + c.pivot.y * h; break;
      case VerticalAlign::Middle: c.localPosition.y = (paddingBottom - paddingTop) * 0.5f + (c.pivot.y - 0.5f) * h; break;
    }
    x += w;
  }
  contentWidth_ = x + paddingRight;
  if (!fitWidth) {
    remember();
    return;
  }
  if (self.anchorMin.x == self.anchorMax.x || !self.parent()) {
    self.size.x = contentWidth_;
  } else {
    // Stretched: the size is added to the stretched extent.
    const float parentWidth = geometryOf(*self.parent()).rect.width();
    // Content of 900 in a 1080-wide parent with anchors 0 to 1 gives -180, which childGeometry
    // adds back to 1080 to reach 900.
    self.size.x = contentWidth_ - parentWidth * (self.anchorMax.x - self.anchorMin.x);
  }
  remember();
}

// Must run after the pass has written its results, or the next check would take the layout's own
// writes for a change.
void HorizontalLayout::remember() {
  const Object& self = object();
  seen_.resize(self.childCount() + 1);
  seen_[0] = selfState();
  for (std::size_t i = 0; i < self.childCount(); ++i) seen_[i + 1] = childState(*self.child(i));
  passed_ = true;
}

}  // namespace engine
