// The pulse, and the arrows of a scroll view: a tap turns a page, a hold scrolls.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/frontend/button_scroll.h"
#include "game/frontend/scale_ping_pong.h"
#include "game/frontend/scroll_view_system.h"
#include "platform/motion/tween.h"
#include "platform/ui/horizontal_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_world.h"

namespace {

using engine::testkit::kCentre;
using engine::testkit::UiWorld;

struct Pulse {
  UiWorld w;
  engine::Object* widget = nullptr;
  ScalePingPong* pulse = nullptr;

  Pulse(bool canWait, float waitTime) {
    widget = &w.element("Play", {0, 0}, {300, 100});
    pulse = &widget->addComponent<ScalePingPong>();
    pulse->canWait = canWait;
    pulse->waitTime = waitTime;
    w.frame();  // start, and the first step
  }
  float scale() const { return widget->localScale.x; }

  // Frames until the scale is `target` (and the same on every axis), at most `limit`.
  int framesUntil(float target, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      w.frame();
      const engine::Vec3 s = widget->localScale;
      if (s.x == target && s.y == target && s.z == target) return n;
    }
    return -1;
  }
};

TEST(ScalePingPong, ShrinksToNinetyPercentAndGrowsBackAlongTheDirectLine) {
  struct Case {
    bool canWait;
    float waitTime;
    int restFrames;  // frames at full size before the next pulse begins
  };
  // Each half is 0.1 x sqrt(3) / 0.5 = 0.346 s: 21 frames of 1/60 s; the
  // first frame of a half is the one that lands on the previous end.
  const int kHalf = static_cast<int>(std::ceil(0.1 * std::sqrt(3.0) / (0.5 / 60.0)));
  for (const Case c : {Case{false, 1.0f, 0}, Case{true, 1.0f, 60}, Case{true, 0.5f, 30}}) {
    SCOPED_TRACE(testing::Message() << "canWait " << c.canWait << " waitTime " << c.waitTime);
    Pulse p(c.canWait, c.waitTime);
    EXPECT_EQ(p.pulse->TargetScale.x, 0.9f);
    EXPECT_LT(p.scale(), 1.0f);  // it starts by shrinking
    EXPECT_EQ(p.framesUntil(0.9f), kHalf - 1);
    EXPECT_TRUE(p.pulse->isUp);
    EXPECT_EQ(p.framesUntil(1.0f), kHalf);
    EXPECT_FALSE(p.pulse->isUp);
    EXPECT_EQ(p.pulse->canScale, !c.canWait);
    // The rest (real time) and then the second pulse, at the same pace.
    int still = 0;
    while (p.scale() == 1.0f && still < 500) {
      p.w.frame();
      ++still;
    }
    EXPECT_NEAR(still, c.restFrames + 1, 1);
    EXPECT_EQ(p.framesUntil(0.9f), kHalf - 1);
    EXPECT_TRUE(p.pulse->canWait || !c.canWait);  // given back after the rest
  }
}

TEST(ScalePingPong, TheRestRunsOnRealTimeAndThePulseOnGameTime) {
  Pulse p(true, 1.0f);
  ASSERT_GT(p.framesUntil(1.0f), 0);  // one full pulse, then resting
  p.w.engine.setTimeScale(0);
  for (int i = 0; i < 90; ++i) p.w.frame();  // 1.5 real seconds, no game time
  EXPECT_TRUE(p.pulse->canScale);
  EXPECT_EQ(p.scale(), 1.0f);  // frozen with the game
  p.w.engine.setTimeScale(1);
  p.w.frame();
  EXPECT_LT(p.scale(), 1.0f);
}

TEST(ScalePingPong, AWidgetHiddenWhileRestingPulsesAgainWhenShown) {
  Pulse p(true, 5.0f);
  ASSERT_GT(p.framesUntil(1.0f), 0);
  p.w.frame();  // the rest begins
  p.widget->setActive(false);
  p.w.frame();
  p.widget->setActive(true);
  for (int i = 0; i < 10; ++i) p.w.frame();
  EXPECT_LT(p.scale(), 1.0f);
}

// Reduce motion mid-pulse: back to full size and still; off again, it pulses.
TEST(ScalePingPong, ReduceMotionHoldsTheWidgetAtItsOwnSize) {
  Pulse p(false, 1.0f);
  ASSERT_LT(p.scale(), 1.0f);
  engine::setReduceMotion(true);
  for (int i = 0; i < 120; ++i) {
    p.w.frame();
    ASSERT_EQ(p.scale(), 1.0f) << "frame " << i;
  }
  engine::setReduceMotion(false);
  p.w.frame();
  EXPECT_NE(p.scale(), 1.0f);
}

// A 400-wide view holding ten 200-wide items, with hold arrows either side.
struct HeldStrip {
  UiWorld w;
  engine::ScrollRect* scroll = nullptr;
  ScrollViewSystem* system = nullptr;
  ButtonScroll* left = nullptr;
  ButtonScroll* right = nullptr;

  HeldStrip() {
    engine::Object& view = w.element("View", {0, 0}, {400, 200});
    scroll = &view.addComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollMovement::Unrestricted;
    scroll->inertia = false;
    engine::Object* content = view.createChild("Content");
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->size = {0, 200};
    content->addComponent<engine::HorizontalLayout>().spacing = 0;
    for (int i = 0; i < 10; ++i) w.element("Item" + std::to_string(i), {0, 0}, {200, 180}, content);
    scroll->content = content;
    left = &w.element("Left", {-300, 0}, {120, 120}).addComponent<ButtonScroll>();
    right = &w.element("Right", {300, 0}, {120, 120}).addComponent<ButtonScroll>();
    system = &view.addComponent<ScrollViewSystem>();
    system->_leftButton = left;
    system->_rightButton = right;
    w.frame();
  }
  float position() const { return scroll->horizontalNormalizedPosition(); }
};

TEST(ScrollViewSystem, AHeldArrowStepsEveryFrameAndStopsOnceAStepPassedAnEnd) {
  struct Case {
    const char* held;  // "left", "right" or "both"
    float from;
    std::vector<float> after;  // position after each frame held
  };
  const std::vector<Case> cases = {
      {"left", 0.5f, {0.4f, 0.3f, 0.2f}},
      {"left", 0.05f, {-0.05f, -0.05f}},  // the step past the end is the last
      {"left", 0.0f, {-0.1f, -0.1f}},     // exactly at the end: one more step
      {"left", -0.01f, {-0.01f}},
      {"right", 0.5f, {0.6f, 0.7f}},
      {"right", 1.0f, {1.1f, 1.1f}},
      {"right", 1.01f, {1.01f}},
      {"both", 0.5f, {0.5f, 0.5f}},       // left, then right, in the same frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " from " << c.from);
    HeldStrip s;
    s.scroll->setHorizontalNormalizedPosition(c.from);
    const std::string held = c.held;
    // Pressed through hit testing, as a finger would.
    s.w.ui->pointerDown(kCentre + engine::Vec2{held == "right" ? 300.0f : -300.0f, 0});
    // Still while the press could yet be a tap.
    const int tapFrames = static_cast<int>(std::lround(ButtonScroll::kHoldSeconds * 60));
    for (int n = 0; n < tapFrames; ++n) {
      s.w.frame();
      // One pointer; the second finger by hand, in the frame the first one lands.
      if (n == 0 && held == "both") s.right->onPointerDown({});
      ASSERT_FLOAT_EQ(s.position(), c.from) << "frame " << n;
    }
    for (float expected : c.after) {
      s.w.frame();
      EXPECT_NEAR(s.position(), expected, 1e-4);
    }
    s.w.ui->pointerUp(kCentre);
    s.right->isDown = false;
    const float released = s.position();
    s.w.frame();
    EXPECT_FALSE(s.left->isDown);
    EXPECT_FLOAT_EQ(s.position(), released);
  }
}

TEST(ScrollViewSystem, ATapTurnsOnePageOfWholeItems) {
  struct Case {
    const char* tapped;
    float from, to;  // positions; a page is two items, a quarter of the range
  };
  const std::vector<Case> cases = {
      {"right", 0.0f, 0.25f},    {"right", 0.1f, 0.25f},  // a cut item starts the next page
      {"right", 0.25f, 0.5f},    {"right", 0.875f, 1.0f}, // never past the end
      {"right", 1.0f, 1.0f},     {"left", 0.25f, 0.0f},
      {"left", 0.3f, 0.125f},    {"left", 0.0f, 0.0f},    {"left", 1.0f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tapped << " from " << c.from);
    HeldStrip s;
    s.scroll->setHorizontalNormalizedPosition(c.from);
    const engine::Vec2 at = kCentre + engine::Vec2{std::string(c.tapped) == "right" ? 300.0f : -300.0f, 0};
    s.w.ui->pointerDown(at);
    s.w.ui->pointerUp(at);
    s.w.frame();
    EXPECT_NEAR(s.position(), c.to, 1e-4);
    for (int n = 0; n < 30; ++n) s.w.frame();  // one page a tap, not one a frame
    EXPECT_NEAR(s.position(), c.to, 1e-4);
  }
}

TEST(ScrollViewSystem, AnArrowHiddenWhileHeldStopsScrolling) {
  HeldStrip s;
  s.scroll->setHorizontalNormalizedPosition(0.5f);
  s.w.ui->pointerDown(kCentre + engine::Vec2{300, 0});
  s.w.frame();
  ASSERT_TRUE(s.right->isDown);
  s.right->object().setActive(false);
  s.w.frame();
  s.right->object().setActive(true);
  const float at = s.position();
  s.w.frame();
  EXPECT_FALSE(s.right->isDown);
  EXPECT_FLOAT_EQ(s.position(), at);
}

}  // namespace
