#include <gtest/gtest.h>

#include "platform/data/clone.h"
#include "platform/ui/geometry.h"
#include "platform/ui/hierarchy.h"
#include "platform/ui/scroll_rect.h"
#include "ui_world.h"

using engine::geometryOf;
using engine::Object;
using engine::Rect;
using engine::Vec2;
using engine::testkit::kCentre;
using engine::testkit::UiWorld;

namespace {

Rect boundsOf(const Object& o) { return geometryOf(o).screenBounds(); }

void expectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.xMin, want.xMin, 1e-3);
  EXPECT_NEAR(r.yMin, want.yMin, 1e-3);
  EXPECT_NEAR(r.xMax, want.xMax, 1e-3);
  EXPECT_NEAR(r.yMax, want.yMax, 1e-3);
}

TEST(Layout, AnchorsPivotAndStretchPlaceTheRectangle) {
  UiWorld w;
  Object& panel = w.element("Panel", {0, 0}, {600, 400});  // centred: x 240..840, y 760..1160
  expectRect(boundsOf(panel), {240, 760, 840, 1160});

  Object& corner = w.element("Corner", {10, -20}, {100, 50}, &panel);
  corner.anchorMin = corner.anchorMax = {1, 1};  // top-right corner of the panel
  corner.pivot = {1, 1};
  expectRect(boundsOf(corner), {750, 1090, 850, 1140});

  Object& fill = w.element("Fill", {0, 0}, {-40, -40}, &panel);
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};  // stretched: the size is added to the panel's extent
  expectRect(boundsOf(fill), {260, 780, 820, 1140});

  Object& bar = w.element("Bar", {0, 30}, {0, 60}, &panel);
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};  // stretched across the bottom edge, 30 up
  bar.pivot = {0.5f, 0};
  expectRect(boundsOf(bar), {240, 790, 840, 850});
}

TEST(Layout, ScaleAndRotationTurnAboutThePivot) {
  UiWorld w;
  Object& parent = w.element("Parent", {0, 0}, {200, 200});
  parent.localScale = {2, 2, 1};
  Object& child = w.element("Child", {50, 0}, {20, 10}, &parent);
  child.localRotation = 90;
  // 50 units right of the parent's pivot at scale 2, then turned a quarter:
  // the 20 x 10 rectangle becomes 20 wide (10 x 2) and 40 tall (20 x 2).
  expectRect(boundsOf(child), {kCentre.x + 100 - 10, kCentre.y - 20, kCentre.x + 100 + 10, kCentre.y + 20});
}

TEST(Layout, DepthIsDrawnWithThePerspectiveDivideAboutTheCentre) {
  UiWorld w;
  w.canvasObject->getComponent<engine::Canvas>()->perspective = 1500;
  Object& model = w.element("Model", {300, 0}, {100, 100});
  for (float z : {-900.0f, 0.0f, 200.0f}) {
    model.localPosition.z = z;
    const float s = 1500 / (1500 + z);
    const auto g = geometryOf(model);
    EXPECT_NEAR(g.depthScale, s, 1e-5) << z;
    expectRect(g.screenBounds(), {kCentre.x + (300 - 50) * s, kCentre.y - 50 * s, kCentre.x + (300 + 50) * s,
                                  kCentre.y + 50 * s});
  }
}

// Moving an element under another parent keeps it where it is on screen,
// whatever the two parents' transforms.
TEST(Hierarchy, SetParentKeepScreenKeepsTheDrawnRectangle) {
  UiWorld w;
  Object& from = w.element("From", {-200, 300}, {300, 300});
  from.localScale = {0.5f, 0.5f, 1};
  from.localRotation = 30;
  Object& to = w.element("To", {250, -400}, {500, 200});
  to.localScale = {1.5f, 1.5f, 1};
  to.localRotation = -45;
  to.localPosition.z = -300;
  to.anchorMin = {0.2f, 0.1f};
  to.anchorMax = {0.7f, 0.3f};  // stretched: the anchor point depends on the new parent
  Object& item = w.element("Item", {40, -20}, {80, 60}, &from);
  item.localRotation = 10;
  item.pivot = {0, 1};

  const auto before = geometryOf(item).screenCorners();
  engine::setParentKeepScreen(item, to);
  ASSERT_EQ(item.parent(), &to);
  const auto after = geometryOf(item).screenCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 0.05) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 0.05) << i;
  }
  // A move into its own subtree is refused.
  engine::setParentKeepScreen(to, item);
  EXPECT_EQ(to.parent(), w.canvasObject);
}

TEST(Hierarchy, TemplateCopyIsIndependentAndPointsIntoItself) {
  UiWorld w;
  int templatePresses = 0;
  Object& strip = *w.canvasObject->createChild("Strip");
  Object& templ = w.element("Item", {0, 0}, {200, 100});
  templ.setActive(false);
  engine::Button& button = templ.addComponent<engine::Button>();
  button.addListener([&] { ++templatePresses; });
  Object& viewport = w.element("View", {0, 0}, {100, 100}, &templ);
  auto& scroll = templ.addComponent<engine::ScrollRect>();
  scroll.content = &viewport;

  Object& copy = engine::copyTemplate(templ, strip);
  EXPECT_EQ(copy.parent(), &strip);
  EXPECT_EQ(strip.child(0), &copy);
  EXPECT_FALSE(copy.activeSelf());  // shown by the caller, like the template
  EXPECT_EQ(copy.getComponent<engine::ScrollRect>()->content.get(), copy.find("View"));

  copy.setActive(true);
  copy.localPosition = {0, -500, 0};
  w.tapAt({kCentre.x, kCentre.y - 500});
  EXPECT_EQ(templatePresses, 0);  // code-wired handlers stay with the template
  EXPECT_EQ(templ.localPosition.y, 0);
  EXPECT_EQ(copyTemplate(templ, strip, 0).siblingIndex(), 0);
}

}  // namespace
