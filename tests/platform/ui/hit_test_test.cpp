/*
 * Builds small screens, sends pointer input at chosen points and counts which buttons are pressed.
 * A table of setups runs through one shared test that taps the canvas centre, and separate tests
 * cover blocking, listener lifetime, sibling order, release outside a button and perspective.
 * Every test makes its own world, so draw order and counters start afresh. The rule behind most
 * cases is that the topmost live raycast target takes the touch, and a press then bubbles up from
 * it to a button above it in the tree.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/hierarchy.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_mask.h"
#include "ui_world.h"

using engine::Button;
using engine::Object;
using engine::Vec2;
using engine::testkit::kCentre;
using engine::testkit::UiWorld;

namespace {

// Each case builds a screen around one button at the canvas centre and taps
// the centre; the button must be pressed exactly `expected` times.
struct TapCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits
  // only.
  const char* name;
  // Runs after the target button exists, so whatever it adds to the same canvas is a later sibling
  // and is drawn over the button.
  std::function<void(UiWorld&, Button&)> setup;
  int expected;
};

class TapThroughHitTesting : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapThroughHitTesting, PressesOnlyWhatIsOnTopAndLive) {
  UiWorld w;
  int presses = 0;
  Button& target = w.button("Target", {0, 0}, {300, 120}, presses);
  GetParam().setup(w, target);
  w.tapAt(kCentre);
  EXPECT_EQ(presses, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapThroughHitTesting,
    ::testing::Values(
        TapCase{"Plain", [](UiWorld&, Button&) {}, 1},
        TapCase{"CoveredByAPanel", [](UiWorld& w, Button&) { w.element("Panel", {0, 0}, {1080, 1920}); }, 0},
        TapCase{"PanelThatIsNoRaycastTarget",
                [](UiWorld& w, Button&) {
                  // The veil is still drawn over the button; only its part in hit testing is
                  // switched off.
                  w.element("Veil", {0, 0}, {1080, 1920}).getComponent<engine::Image>()->raycastTarget = false;
                },
                1},
        TapCase{"HiddenPanelDoesNotCover",
                [](UiWorld& w, Button&) { w.element("Panel", {0, 0}, {1080, 1920}).setActive(false); }, 1},
        TapCase{"PanelEarlierInOrderIsBehind",
                [](UiWorld& w, Button& b) {
                  // Added after the button, the backdrop would cover it; moving the button to the
                  // end turns the order round.
                  w.element("Backdrop", {0, 0}, {1080, 1920});
                  b.object().setSiblingIndex(-1);  // -1: last, drawn on top
                },
                1},
        TapCase{"HiddenButton", [](UiWorld&, Button& b) { b.object().setActive(false); }, 0},
        TapCase{"HiddenParent",
                [](UiWorld& w, Button& b) {
                  Object& group = *w.canvasObject->createChild("Group");
                  b.object().setParent(&group);
                  group.setActive(false);
                },
                0},
        TapCase{"DisabledButtonComponent", [](UiWorld&, Button& b) { b.setEnabled(false); }, 0},
        TapCase{"NotInteractable", [](UiWorld&, Button& b) { b.setInteractable(false); }, 0},
        TapCase{"ScrolledOutOfItsMask",
                [](UiWorld& w, Button& b) {
                  // The view reaches from 500 to 700 above the centre, while the button stays
                  // within 60 of it, so the mask cuts the whole button away.
                  Object& view = w.element("View", {0, 600}, {400, 200});
                  view.addComponent<engine::RectMask>();
                  engine::setParentKeepScreen(b.object(), view);  // still at the centre, but outside the view
                },
                0},
        TapCase{"LabelChildOnTopPassesThrough",
                [](UiWorld& w, Button& b) {
                  // A child's image is drawn over its parent: the press bubbles up to the button.
                  w.element("Label", {0, 0}, {200, 60}, &b.object());
                },
                1},
        TapCase{"HigherSortingCanvasCovers",
                [](UiWorld& w, Button&) {
                  Object& popup = *w.engine.addToScene(std::make_unique<Object>("Popup"));
                  popup.addComponent<engine::Canvas>().sortingOrder = 5;
                  w.element("Dim", {0, 0}, {1080, 1920}, &popup);
                  // With the main canvas last, tree order alone would let the button win, so the
                  // expected 0 can come only from the sorting order.
                  w.canvasObject->setSiblingIndex(-1);  // later in the tree, yet below by sorting order
                },
                0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HitTesting, NonInteractableButtonStillBlocksWhatIsUnderIt) {
  UiWorld w;
  int below = 0, above = 0;
  w.button("Below", {0, 0}, {300, 120}, below);
  // Above has the same place and size as Below and comes later, so it takes the touch even though
  // it cannot be pressed.
  w.button("Above", {0, 0}, {300, 120}, above).setInteractable(false);
  w.tapAt(kCentre);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 0);
}

// A controller wires its item buttons in code; once it is gone, a press must
// not reach it (the button itself outlives it here).
TEST(HitTesting, APressHandlerEndsWithTheComponentThatWiredIt) {
  UiWorld w;
  int own = 0, controllerCalls = 0;
  Button& b = w.button("Item", {0, 0}, {300, 120}, own);
  struct Controller : engine::Component {};
  Object& controller = *w.engine.addToScene(std::make_unique<Object>("Controller"));
  auto& wiring = controller.addComponent<Controller>();
  // The two listeners add 1 and 2, so a tap that reaches both adds 3; a lost or doubled one would
  // give another sum.
  for (int i = 1; i <= 2; ++i) b.addListener(wiring, [&controllerCalls, i] { controllerCalls += i; });
  w.tapAt(kCentre);
  EXPECT_EQ(controllerCalls, 3);
  // Both listeners were tied to the wiring component and go with it. The button's own counter has
  // no such owner, so it still counts the second tap and remains as the one listener.
  w.engine.destroy(controller);
  w.tapAt(kCentre);
  EXPECT_EQ(controllerCalls, 3);
  EXPECT_EQ(own, 2);
  EXPECT_EQ(b.onPress.listenerCount(), 1u);
}

TEST(HitTesting, SiblingIndexDecidesWhichOverlappingButtonIsOnTop) {
  UiWorld w;
  int first = 0, second = 0;
  Button& a = w.button("First", {0, 0}, {300, 120}, first);
  // Shifted by 40, this button spans -110 to 190 around the centre, so both buttons lie under the
  // tap.
  w.button("Second", {40, 0}, {300, 120}, second);
  w.tapAt(kCentre);
  EXPECT_EQ(second, 1);
  // -1 means last; with two siblings that is index 1.
  a.object().setSiblingIndex(-1);
  EXPECT_EQ(a.object().siblingIndex(), 1);
  w.tapAt(kCentre);
  EXPECT_EQ(first, 1);
  a.object().setSiblingIndex(0);
  w.tapAt(kCentre);
  EXPECT_EQ(second, 2);
}

TEST(HitTesting, ReleaseAwayFromTheButtonIsNoClickButStillAPointerUp) {
  UiWorld w;
  int presses = 0, downs = 0, ups = 0;
  Button& b = w.button("Hold", {0, 0}, {300, 120}, presses);
  auto& events = b.object().addComponent<engine::PointerEvents>();
  events.addDownListener([&] { ++downs; });
  events.addUpListener([&] { ++ups; });
  w.ui->pointerDown(kCentre);
  w.frame();
  EXPECT_TRUE(events.isHeld());
  EXPECT_TRUE(b.isHeld());
  // The button reaches only 60 above the centre, so 500 is well outside. The object that took the
  // press still gets the release, which ends the hold without a click.
  w.ui->pointerUp({kCentre.x, kCentre.y + 500});
  w.frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(events.isHeld());
}

TEST(HitTesting, PerspectiveZoomIsWhatGetsTouched) {
  UiWorld w;
  w.canvasObject->getComponent<engine::Canvas>()->perspective = 1000;
  Object& model = w.element("Model", {0, 0}, {100, 100});
  // At z = -500 the apparent scale is 1000 / 500 = 2: the element reaches 100
  // units from the centre instead of 50.
  model.localPosition.z = -500;
  // 80 lies between the plain half width of 50 and the zoomed one of 100, so the point hits only
  // while the zoom counts.
  const Vec2 inZoomOnly{kCentre.x + 80, kCentre.y};
  EXPECT_EQ(w.ui->raycast(inZoomOnly), &model);
  model.localPosition.z = 0;
  EXPECT_EQ(w.ui->raycast(inZoomOnly), nullptr);
  // Here 1000 + z is 0 and the perspective divide has no result, so the element must drop out of
  // hit testing.
  model.localPosition.z = -1000;  // at the viewer: not drawn, not touched
  EXPECT_EQ(w.ui->raycast(kCentre), nullptr);
}

}  // namespace
