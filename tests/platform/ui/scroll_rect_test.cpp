#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/media/draw_list.h"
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

// A row {A, Inner {I1, I2}, C}, Inner a layout of its own that fits its width.
struct Rows {
  UiWorld w;
  Object* row = w.canvasObject->createChild("Row");
  HorizontalLayout& outer = row->addComponent<HorizontalLayout>();
  Object* a = &w.element("A", {0, 0}, {100, 50}, row);
  Object* inner = &w.element("Inner", {0, 0}, {10, 50}, row);
  HorizontalLayout& innerLayout = inner->addComponent<HorizontalLayout>();
  Object* i1 = &w.element("I1", {0, 0}, {40, 50}, inner);
  Object* i2 = &w.element("I2", {0, 0}, {40, 50}, inner);
  Object* c = &w.element("C", {0, 0}, {60, 50}, row);

  // Where everything is: positions, anchors and widths, row and inner.
  std::vector<float> state() const {
    std::vector<float> v{row->size.x, inner->size.x};
    for (const Object* parent : {row, inner})
      for (const auto& ch : parent->children())
        v.insert(v.end(), {ch->localPosition.x, ch->localPosition.y, ch->anchorMin.x, ch->anchorMin.y});
    return v;
  }
};

TEST(HorizontalLayout, TheNextFrameLaysOutAfterAnyChangeItDependsOn) {
  struct Case {
    const char* change;
    std::function<void(Rows&)> make;
    bool putBack = false;  // the layout puts back what was moved
  };
  const Case cases[] = {
      {"a child grows", [](Rows& r) { r.a->size.x = 150; }},
      {"a child is scaled", [](Rows& r) { r.a->localScale = {2, 1, 1}; }},
      {"a child's pivot moves", [](Rows& r) { r.c->pivot = {0, 1}; }},
      {"a child is hidden", [](Rows& r) { r.a->setActive(false); }},
      {"a child is added", [](Rows& r) { r.w.element("D", {0, 0}, {30, 50}, r.row); }},
      {"a child is put first", [](Rows& r) { r.c->setSiblingIndex(0); }},
      {"a child is destroyed", [](Rows& r) { r.w.engine.destroy(*r.a); }},
      {"the spacing changes", [](Rows& r) { r.outer.spacing = 3; }},
      {"the padding changes", [](Rows& r) { r.outer.paddingTop = 7; }},
      {"the alignment changes", [](Rows& r) { r.outer.childAlignment = engine::VerticalAlign::Top; }},
      {"someone else moves a placed child", [](Rows& r) { r.c->localPosition.x = -500; }, true},
      {"someone else unanchors a placed child", [](Rows& r) { r.c->anchorMin = {0.5f, 0.5f}; }, true},
      // Inner layouts first: the outer one moves C after the inner one has grown.
      {"a child of the inner layout grows", [](Rows& r) { r.i2->size.x = 90; }},
      {"the inner layout stops fitting its width", [](Rows& r) {
         r.innerLayout.fitWidth = false;
         r.inner->size.x = 300;
       }},
  };
  for (const Case& k : cases) {
    Rows r;
    r.w.frame();
    const std::vector<float> before = r.state();
    k.make(r);
    r.w.frame();
    const std::vector<float> after = r.state();
    if (k.putBack)
      EXPECT_EQ(after, before) << k.change << ": not put back";
    else
      EXPECT_NE(after, before) << k.change << ": the case changes nothing";
    r.innerLayout.layoutNow();
    r.outer.layoutNow();
    EXPECT_EQ(after, r.state()) << k.change << ": the frame left it unlaid";
    r.w.frame();
    EXPECT_EQ(after, r.state()) << k.change << ": a frame with no change moved something";
  }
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

// Items wholly outside the view cost no draw entry; scrolled in, they are
// drawn and answer a tap where they are seen.
TEST(ScrollRect, ItemsOutsideTheViewAreNotDrawnButAreOnceScrolledIn) {
  Strip s;
  auto drawn = [&s](int item) {
    const engine::DrawList list = engine::buildDrawList(s.w.engine);
    const auto id = s.content->child(static_cast<std::size_t>(item))->id();
    return std::any_of(list.begin(), list.end(), [id](const engine::DrawItem& d) { return d.objectId == id; });
  };
  EXPECT_TRUE(drawn(0));
  EXPECT_FALSE(drawn(3));
  EXPECT_FALSE(drawn(4));
  s.scroll->setHorizontalNormalizedPosition(1);
  s.w.frame();
  EXPECT_FALSE(drawn(0));
  EXPECT_TRUE(drawn(4));
  s.w.tapAt({kCentre.x + 100, kCentre.y});  // the last item, now at the view's right half
  EXPECT_EQ(s.presses, 1);
}

// A flung view asks for frames while it glides and none once it rests, so
// a still screen with a scroll view on it can sleep.
TEST(ScrollRect, AsksForFramesOnlyWhileItMoves) {
  Strip s;
  s.w.frame();
  EXPECT_FALSE(s.w.engine.secondsUntilDue());
  s.w.ui->pointerDown({kCentre.x + 150, kCentre.y});
  s.w.frame();
  s.w.ui->pointerMove({kCentre.x, kCentre.y});
  s.w.frame();
  EXPECT_EQ(s.w.engine.secondsUntilDue(), 0.0);  // dragged
  s.w.ui->pointerUp({kCentre.x - 60, kCentre.y});
  s.w.frame();
  EXPECT_EQ(s.w.engine.secondsUntilDue(), 0.0);  // gliding on
  for (int i = 0; i < 600 && s.w.engine.secondsUntilDue(); ++i) s.w.frame();
  EXPECT_FALSE(s.w.engine.secondsUntilDue());
  EXPECT_LT(std::fabs(s.scroll->velocity().x), 1);
}

}  // namespace
