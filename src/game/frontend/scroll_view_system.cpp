/*
 * Turns the state of two optional arrow buttons into movement of one scroll view. start() looks
 * the view up once; wantsUpdate() reports work while an arrow is down or has a tap waiting, and
 * update() handles taps before holds.
 */
#include "game/frontend/scroll_view_system.h"

#include "platform/core/log.h"

void ScrollViewSystem::start() {
  _scrollRect = object().getComponent<engine::ScrollRect>();
  if (!_scrollRect)
    engine::log("ScrollViewSystem on '" + object().path() +
                "' finds no ScrollRect on its object; its buttons will not scroll anything.");
}

bool ScrollViewSystem::wantsUpdate() const {
  auto busy = [](const ButtonScroll* b) { return b && (b->isDown || b->tapPending()); };
  return busy(_leftButton.get()) || busy(_rightButton.get());
}

void ScrollViewSystem::update() {
  engine::ScrollRect* view = _scrollRect.get();
  // The tap is taken before the view is tested, so it is used up even when there is nothing to
  // scroll.
  if (_leftButton && _leftButton->takeTap() && view) view->stepPage(-1, PageMargin);
  if (_rightButton && _rightButton->takeTap() && view) view->stepPage(1, PageMargin);
  if (_leftButton && _leftButton->isHeld()) ScrollLeft();
  if (_rightButton && _rightButton->isHeld()) ScrollRight();
}

void ScrollViewSystem::ScrollLeft() {
  engine::ScrollRect* view = _scrollRect.get();
  if (!view) return;
  const float position = view->horizontalNormalizedPosition();
  if (position >= 0) view->setHorizontalNormalizedPosition(position - ScrollSpeed);
}

void ScrollViewSystem::ScrollRight() {
  engine::ScrollRect* view = _scrollRect.get();
  if (!view) return;
  const float position = view->horizontalNormalizedPosition();
  // From 0.95 with a ScrollSpeed of 0.1 this sets 1.05; the test then fails until the position is
  // back at 1 or less.
  if (position <= 1) view->setHorizontalNormalizedPosition(position + ScrollSpeed);
}

void ScrollViewSystem::describe(engine::TypeBuilder<ScrollViewSystem>& t) {
  t.setting("_leftButton", &ScrollViewSystem::_leftButton)
      .setting("_rightButton", &ScrollViewSystem::_rightButton)
      .setting("ScrollSpeed", &ScrollViewSystem::ScrollSpeed)
      .setting("PageMargin", &ScrollViewSystem::PageMargin);
}
