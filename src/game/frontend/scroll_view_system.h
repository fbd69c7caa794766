#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/scroll_rect.h"
#include "game/frontend/button_scroll.h"

// Scrolls the scroll view on its own object with its arrows: a tap turns a
// page (the items shown whole between the arrows, PageMargin units inside the
// view's edges); while an arrow is held, ScrollSpeed of the scrollable range
// per frame (not per second). A held step does not clamp: a step that passes
// an end is the last one that way, and the view's own movement type decides
// what happens past it.
class ScrollViewSystem : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;  // found on the own object at start
  engine::Ref<ButtonScroll> _leftButton;         // optional
  engine::Ref<ButtonScroll> _rightButton;        // optional
  float ScrollSpeed = 0.1f;
  float PageMargin = 0;

  void ScrollLeft();
  void ScrollRight();

  static void describe(engine::TypeBuilder<ScrollViewSystem>& t);

 protected:
  void start() override;
  void update() override;
  bool wantsUpdate() const override;
};
