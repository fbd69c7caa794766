#include <gtest/gtest.h>

#include "platform/ui/horizontal_layout.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_world.h"

using engine::HorizontalLayout;
using engine::Object;
using engine::ScrollMovement;
using engine::ScrollRect;
using engine::testkit::kCentre;
using engine::testkit::UiWorld;

namespace {

// A 400-wide view at the canvas centre holding a strip of five 200-wide item
// buttons: the content is 1000 wide, so 600 of it is hidden.
struct Strip {
  UiWorld w;
  ScrollRect* scroll = nullptr;
  Object* content = nullptr;
  int presses = 0;

  Strip() {
    Object& view = w.element("View", {0, 0}, {400, 200});
    view.addComponent<engine::RectMask>();
    scroll = &view.addComponent<ScrollRect>();
    content = view.createChild("Content");
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->size = {0, 200};
    content->addComponent<HorizontalLayout>().spacing = 0;
    for (int i = 0; i < 5; ++i) w.button("Item" + std::to_string(i), {0, 0}, {200, 180}, presses, content);
    scroll->content = content;
    w.frame();
  }
  float position() const { return scroll->horizontalNormalizedPosition(); }
};

TEST(HorizontalLayout, LinesUpActiveChildrenInsideThePadding) {
  UiWorld w;
  Object& row = *w.canvasObject->createChild("Row");
  auto& layout = row.addComponent<HorizontalLayout>();
  layout.spacing = 10;
  layout.paddingLeft = 30;
  layout.paddingRight = 5;
  Object& a = w.element("A", {0, 0}, {100, 50}, &row);
  w.element("Hidden", {0, 0}, {999, 50}, &row).setActive(false);
  Object& b = w.element("B", {0, 0}, {80, 50}, &row);
  b.localScale = {0.5f, 0.5f, 1};
  layout.layoutNow();
  EXPECT_FLOAT_EQ(a.localPosition.x, 30 + 50);
  EXPECT_FLOAT_EQ(b.localPosition.x, 30 + 100 + 10 + 20);
  EXPECT_FLOAT_EQ(layout.contentWidth(), 30 + 100 + 10 + 40 + 5);
  EXPECT_FLOAT_EQ(row.size.x, layout.contentWidth());
}

TEST(ScrollRect, PositionRunsFromLeftEdgeToRightEdge) {
  Strip s;
  EXPECT_FLOAT_EQ(s.position(), 0);
  EXPECT_FLOAT_EQ(s.content->size.x, 1000);
  s.scroll->setHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(s.position(), 0.5f, 1e-5);
  EXPECT_NEAR(s.content->localPosition.x, -300, 1e-3);
  s.scroll->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(s.content->localPosition.x, -600, 1e-3);
  // Item 4 is now in view; item 0 is scrolled out of the mask.
  s.w.tapAt({kCentre.x + 100, kCentre.y});
  s.w.tapAt({kCentre.x - 100 - 400, kCentre.y});
  EXPECT_EQ(s.presses, 1);
}

TEST(ScrollRect, ASetPositionPastAnEndStaysUntilTheViewSpringsBack) {
  Strip s;
  s.scroll->setHorizontalNormalizedPosition(-0.1f);
  EXPECT_NEAR(s.position(), -0.1f, 1e-5);  // the setter does not clamp
  s.w.engine.runFor(1.0);
  EXPECT_NEAR(s.position(), 0, 1e-3);  // elastic: back at the end

  s.scroll->movementType = ScrollMovement::Clamped;
  s.scroll->setHorizontalNormalizedPosition(1.3f);
  EXPECT_NEAR(s.position(), 1.3f, 1e-5);
  s.w.frame();
  EXPECT_NEAR(s.position(), 1, 1e-5);
}

TEST(ScrollRect, DraggingScrollsAndTheDraggedButtonIsNotPressed) {
  Strip s;
  s.scroll->inertia = false;
  s.w.drag({kCentre.x + 100, kCentre.y}, {kCentre.x - 200, kCentre.y});
  EXPECT_NEAR(s.position(), 0.5f, 1e-3);
  EXPECT_EQ(s.presses, 0);
  EXPECT_FALSE(s.scroll->isDragging());
  s.w.tapAt(kCentre);  // a plain tap still presses
  EXPECT_EQ(s.presses, 1);
}

TEST(ScrollRect, ContentNarrowerThanTheViewReadsZero) {
  Strip s;
  for (int i = 4; i >= 1; --i) s.content->child(static_cast<std::size_t>(i))->setActive(false);
  s.w.frame();
  EXPECT_FLOAT_EQ(s.position(), 0);
}

}  // namespace
