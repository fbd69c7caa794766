/*
 * Tests the tween functions that carry an object's position, scale or rotation to a target over
 * time. Each test starts tweens, steps the engine by fixed frames, and reads the transform and the
 * returned handle. Covered are the two clocks, delay, looping, replacement within a channel,
 * completion callbacks, and what happens when an object is hidden or destroyed. The last test
 * repeats its cases with reduced motion on and off.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/motion/tween.h"

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::TimeMode;
using engine::TweenOptions;
using engine::Vec3;

namespace {

constexpr double kStep = 1.0 / 60.0;

// Delay and onComplete keep their defaults; a test that needs them sets them on the result.
TweenOptions opts(TimeMode time, LoopType loop = LoopType::None, Ease e = Ease::Linear) {
  TweenOptions o;
  o.time = time;
  o.loop = loop;
  o.ease = e;
  return o;
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kStep);
  }
  engine::Engine e;
  // Initialised from e, so it must stay declared after it; the engine owns the object.
  Object* obj = e.addToScene(std::make_unique<Object>("Model"));
};

struct ClockCase {
  const char* name;
  TimeMode time;
  float timeScale;
  // On the scaled clock this is 60 / timeScale, so half speed takes 120; on the real clock it
  // stays 60.
  int framesToLand;  // frames of 1/60 s real time for a 1 s tween
};

TEST_F(TweenTest, LandsExactlyOnTimeOnEitherClockUnderATimeScale) {
  const ClockCase cases[] = {
      {"scaled, normal speed", TimeMode::Scaled, 1.0f, 60},
      {"scaled, half speed", TimeMode::Scaled, 0.5f, 120},
      {"real, half speed", TimeMode::Real, 0.5f, 60},
      {"real, game paused", TimeMode::Real, 0.0f, 60},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    e.setTimeScale(c.timeScale);
    // The cases share one object, so each has to start from the origin again.
    obj->localPosition = {0, 0, 0};
    auto h = engine::tweenPosition(*obj, {100, -50, 10}, 1.0f, opts(c.time));
    frames(c.framesToLand / 2);
    EXPECT_NEAR(obj->localPosition.x, 50.0f, 0.01f);
    EXPECT_NEAR(obj->localPosition.y, -25.0f, 0.01f);
    // Stops one frame short of the end, so that the next single frame proves the landing is
    // neither early nor late.
    frames(c.framesToLand / 2 - 1);
    EXPECT_TRUE(h.active());
    EXPECT_LT(obj->localPosition.x, 100.0f);
    frames(1);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(obj->localPosition, (Vec3{100, -50, 10}));
  }
}

TEST_F(TweenTest, ScaledTweenHoldsWhileTheGameIsPaused) {
  e.setTimeScale(0.0f);
  engine::tweenScale(*obj, {2, 2, 2}, 0.5f, opts(TimeMode::Scaled));
  frames(120);
  EXPECT_EQ(obj->localScale, (Vec3{1, 1, 1}));
  e.setTimeScale(1.0f);
  // The full 0.5 s is still needed here, since the paused frames counted for nothing.
  frames(30);
  EXPECT_EQ(obj->localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, DelayAndEaseShapeTheCurve) {
  TweenOptions o = opts(TimeMode::Scaled, LoopType::None, Ease::OutQuad);
  // The delay comes on top of the duration: 30 frames of waiting, then 60 of movement.
  o.delay = 0.5f;
  engine::tweenPosition(*obj, {100, 0, 0}, 1.0f, o);
  frames(30);
  EXPECT_EQ(obj->localPosition.x, 0.0f);
  frames(30);  // half of the tween: OutQuad is three quarters of the way
  EXPECT_NEAR(obj->localPosition.x, 75.0f, 0.05f);
  frames(30);
  EXPECT_EQ(obj->localPosition.x, 100.0f);
}

TEST_F(TweenTest, LoopRestartsAndPingPongTurnsBack) {
  struct Case {
    LoopType loop;
    float at1_25, at1_75;
  };
  for (Case c : {Case{LoopType::Loop, 25, 75}, Case{LoopType::PingPong, 75, 25}}) {
    SCOPED_TRACE(engine::enumName(c.loop));
    obj->localPosition = {0, 0, 0};
    auto h = engine::tweenPosition(*obj, {100, 0, 0}, 1.0f, opts(TimeMode::Scaled, c.loop));
    // 1.25 s is a quarter into the second round: Loop has restarted and stands at 25, PingPong is
    // coming back from 100 and stands at 75.
    frames(75);
    EXPECT_NEAR(obj->localPosition.x, c.at1_25, 0.05f);
    frames(30);
    EXPECT_NEAR(obj->localPosition.x, c.at1_75, 0.05f);
    frames(600);
    EXPECT_TRUE(h.active());
    // A looping tween does not end by itself and would otherwise run on into the next case.
    h.stop();
  }
}

TEST_F(TweenTest, ANewTweenReplacesTheRunningOneOfItsChannelOnly) {
  auto first = engine::tweenPosition(*obj, {100, 0, 0}, 1.0f);
  auto scale = engine::tweenScale(*obj, {3, 3, 3}, 1.0f);
  frames(30);
  // Position and scale are separate channels, so this ends the first tween and leaves the scale
  // running.
  auto second = engine::tweenPosition(*obj, {0, 200, 0}, 0.5f);
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(scale.active());
  // Half of 0.5 s: x goes from 50 towards 0 and is at 25, y from 0 towards 200 and is at 100.
  frames(15);  // from where the first had got to (50, 0)
  EXPECT_NEAR(obj->localPosition.x, 25.0f, 0.05f);
  EXPECT_NEAR(obj->localPosition.y, 100.0f, 0.05f);
  frames(15);
  EXPECT_EQ(obj->localPosition, (Vec3{0, 200, 0}));
  frames(60);  // the replaced tween never comes back
  EXPECT_EQ(obj->localPosition, (Vec3{0, 200, 0}));
  EXPECT_EQ(obj->localScale, (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, CompletionRunsOnceAndMayChainTheNextStep) {
  int done = 0;
  TweenOptions o;
  o.onComplete = [&] {
    ++done;
    // Starts a tween on the same channel from inside the callback of the one just ending, so
    // completion has to allow for new tweens being added.
    engine::tweenScale(*obj, {1, 1, 1}, 0.5f);  // pulse back, as a layer pulse does
  };
  engine::tweenScale(*obj, {1.1f, 1.1f, 1.1f}, 0.5f, o);
  frames(30);
  EXPECT_EQ(done, 1);
  // Still exactly 1.1: the chained tween takes its first step in the next frame.
  EXPECT_EQ(obj->localScale, (Vec3{1.1f, 1.1f, 1.1f}));
  frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(obj->localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, EndsWithItsObjectAndPausesWhileHidden) {
  Object* other = e.addToScene(std::make_unique<Object>("Other"));
  bool completed = false;
  TweenOptions o;
  o.onComplete = [&] { completed = true; };
  auto gone = engine::tweenPosition(*other, {100, 0, 0}, 0.5f, o);
  auto held = engine::tweenPosition(*obj, {100, 0, 0}, 0.5f);
  frames(10);
  e.destroy(*other);
  obj->setActive(false);
  // Longer than the whole tween, so a hidden object that still used up time would have finished
  // here.
  frames(60);
  EXPECT_FALSE(gone.active());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(held.active());
  obj->setActive(true);
  // 10 frames before hiding and 20 after make up the 30 of a 0.5 s tween.
  frames(20);
  EXPECT_EQ(obj->localPosition.x, 100.0f);
}

TEST_F(TweenTest, CompletionEndsWithTheComponentThatAskedForIt) {
  Object& asker = *e.addToScene(std::make_unique<Object>("Controller"));
  struct Controller : engine::Component {};
  Controller& c = asker.addComponent<Controller>();
  int done = 0;
  TweenOptions o;
  // Pairs the callback with a component, whose destruction drops the callback but not the tween.
  o.onComplete = {c, [&done] { ++done; }};
  engine::tweenPosition(*obj, {100, 0, 0}, 0.5f, o);
  frames(10);
  e.destroy(asker);
  frames(60);
  EXPECT_EQ(obj->localPosition.x, 100.0f) << "the tween itself runs on";
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ZeroDurationLandsAtOnceAndBadTimesAreLogged) {
  // Lands inside the call itself; no frame is run before the check.
  engine::tweenRotation(*obj, 45.0f, 0.0f);
  EXPECT_EQ(obj->localRotation, 45.0f);

  engine::clearRecentLogLines();
  TweenOptions o = opts(TimeMode::Scaled, LoopType::Loop);
  // A negative length is logged and handled like zero, and a loop of no length could never end, so
  // it lands on the target and stops.
  auto h = engine::tweenScale(*obj, {2, 2, 2}, -1.0f, o);
  EXPECT_TRUE(engine::logContains("is not a length of time"));
  EXPECT_TRUE(engine::logContains("looping tween needs a duration"));
  EXPECT_FALSE(h.active());
  EXPECT_EQ(obj->localScale, (Vec3{2, 2, 2}));
}

}  // namespace

namespace {

// Reduce motion changes where the object is drawn, never when a tween ends:
// the frame of its completion is the one it would have had.
TEST_F(TweenTest, ReduceMotionJumpsToTheEndAndKeepsTheCompletionFrame) {
  struct Case {
    const char* name;
    LoopType loop;
    float delay;
    // Checked at frame 10: a plain slide is already at its end, a delayed one still waits at the
    // start, and looping ones rest at the start.
    Vec3 heldAt;          // where the object is while the tween runs
    int completesAfter;   // frames; 0: never (looping)
  };
  const Case cases[] = {
      {"a slide", LoopType::None, 0.0f, {100, 0, 0}, 60},
      {"a slide after a delay", LoopType::None, 0.5f, {0, 0, 0}, 90},
      {"a pulse", LoopType::PingPong, 0.0f, {0, 0, 0}, 0},
      {"a loop", LoopType::Loop, 0.0f, {0, 0, 0}, 0},
  };
  for (bool reduced : {false, true}) {
    engine::setReduceMotion(reduced);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reduced ? ", reduced" : ""));
      obj->localPosition = {0, 0, 0};
      // The callback captures frame by reference and runs inside frames(1), so it records the
      // number of the frame that completed the tween.
      int completedAt = 0, frame = 0;
      TweenOptions o = opts(TimeMode::Scaled, c.loop);
      o.delay = c.delay;
      o.onComplete = [&] { completedAt = frame; };
      engine::tweenPosition(*obj, {100, 0, 0}, 1.0f, o);
      // 120 frames outlast the longest case, 0.5 s of delay plus 1 s of tween, or 90 frames.
      for (frame = 1; frame <= 120; ++frame) {
        frames(1);
        if (reduced && frame == 10) {
          EXPECT_EQ(obj->localPosition, c.heldAt);
        }
      }
      // For the looping cases 0 means the callback did not run.
      EXPECT_EQ(completedAt, c.completesAfter);
      if (c.loop == LoopType::None) {
        EXPECT_EQ(obj->localPosition, (Vec3{100, 0, 0}));
      } else if (reduced) {
        EXPECT_EQ(obj->localPosition, (Vec3{0, 0, 0}));
      }
      // Clears the looping tweens before the next case reuses the object.
      engine::stopTweens(*obj);
    }
  }
  // The setting does not belong to the fixture's engine, so it is put back for the tests that
  // follow.
  engine::setReduceMotion(false);
}

}  // namespace
