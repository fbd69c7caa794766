#include "platform/ui/horizontal_layout.h"

#include <cmath>

#include "platform/ui/geometry.h"

namespace engine {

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
    const float w = c.size.x * std::fabs(c.localScale.x);
    const float h = c.size.y * std::fabs(c.localScale.y);
    if (placed++) x += spacing;
    c.anchorMin = {0, anchorY};
    c.anchorMax = {0, anchorY};
    c.localPosition.x = x + c.pivot.x * w;
    switch (childAlignment) {
      case VerticalAlign::Top: c.localPosition.y = -paddingTop - (1 - c.pivot.y) * h; break;
      case VerticalAlign::Bottom: c.localPosition.y = paddingBottom + c.pivot.y * h; break;
      case VerticalAlign::Middle: c.localPosition.y = (paddingBottom - paddingTop) * 0.5f + (c.pivot.y - 0.5f) * h; break;
    }
    x += w;
  }
  contentWidth_ = x + paddingRight;
  if (!fitWidth) return;
  if (self.anchorMin.x == self.anchorMax.x || !self.parent()) {
    self.size.x = contentWidth_;
  } else {
    // Stretched: the size is added to the stretched extent.
    const float parentWidth = geometryOf(*self.parent()).rect.width();
    self.size.x = contentWidth_ - parentWidth * (self.anchorMax.x - self.anchorMin.x);
  }
}

}  // namespace engine
