#include "game/frontend/scroll_view_system.h"

#include "platform/core/log.h"

void ScrollViewSystem::start() {
  _scrollRect = object().getComponent<engine::ScrollRect>();
  if (!_scrollRect)
    engine::log("ScrollViewSystem on '" + object().path() +
                "' finds no ScrollRect on its object; its buttons will not scroll anything.");
}

bool ScrollViewSystem::wantsUpdate() const {
  return (_leftButton && _leftButton->isDown) || (_rightButton && _rightButton->isDown);
}

void ScrollViewSystem::update() {
  if (_leftButton && _leftButton->isDown) ScrollLeft();
  if (_rightButton && _rightButton->isDown) ScrollRight();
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
  if (position <= 1) view->setHorizontalNormalizedPosition(position + ScrollSpeed);
}

void ScrollViewSystem::describe(engine::TypeBuilder<ScrollViewSystem>& t) {
  t.setting("_leftButton", &ScrollViewSystem::_leftButton)
      .setting("_rightButton", &ScrollViewSystem::_rightButton)
      .setting("ScrollSpeed", &ScrollViewSystem::ScrollSpeed);
}
