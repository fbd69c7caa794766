#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "spy.h"

using engine::Engine;
using engine::Object;
using engine::Routine;

namespace {

constexpr double kStep = 1.0 / 60.0;

// Records the frame at which each step of a routine ran.
class Stepper : public engine::Component {
 public:
  std::vector<std::uint64_t> frames;

  Routine waitGame(float s) {
    co_await engine::waitSeconds(s);
    mark();
  }
  Routine waitReal(float s) {
    co_await engine::waitRealSeconds(s);
    mark();
  }
  Routine everyFrame(int n) {
    for (int i = 0; i < n; ++i) {
      mark();
      co_await engine::nextFrame();
    }
  }
  Routine parent() {
    mark();
    co_await waitGame(0.05f);
    mark();
  }
  Routine endsOwnObject() {
    co_await engine::nextFrame();
    object().setActive(false);  // stops this very routine while it runs
    mark();
    co_await engine::nextFrame();
    mark();  // never reached
  }
  // The judging's shape: one routine starts eight pulses and the award on
  // its own component, which grows the list of routines while it runs.
  Routine judging() {
    co_await engine::nextFrame();
    for (int i = 0; i < 8; ++i) startRoutine(pulse());
    startRoutine(award());
    co_await engine::nextFrame();
    mark();
  }
  Routine pulse() {
    co_await engine::nextFrame();
    ++pulses;
  }
  Routine award() {
    co_await engine::nextFrame();
    stopAllRoutines();  // ends itself and every pulse mid-walk
    startRoutine(everyFrame(2));
  }
  // Waits on a flag held by a shared_ptr, as the download routines wait on
  // their request.
  Routine waitForFlag(std::shared_ptr<bool> flag) {
    auto ready = [flag] { return *flag; };
    co_await engine::waitUntil(ready);
    mark();
    flagUsesAfterWait = flag.use_count();
  }
  long flagUsesAfterWait = 0;
  int pulses = 0;
  void mark() { frames.push_back(Engine::current().clock().frame); }
};

struct Fixture {
  Engine engine;
  Stepper* s;
  Fixture() {
    engine::setLogToStdout(false);
    s = &engine.addToScene(std::make_unique<Object>("o"))->addComponent<Stepper>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }
};

struct WaitCase {
  const char* name;
  float timeScale;
  bool real;
  float seconds;
  std::uint64_t resumesAtFrame;  // routine started before frame 1
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeAtFirstFrameReachingTheWait) {
  const WaitCase& c = GetParam();
  Fixture f;
  f.engine.setTimeScale(c.timeScale);
  f.s->startRoutine(c.real ? f.s->waitReal(c.seconds) : f.s->waitGame(c.seconds));
  f.frames(200);
  ASSERT_EQ(f.s->frames.size(), 1u);
  EXPECT_EQ(f.s->frames[0], c.resumesAtFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(WaitCase{"ZeroWaitResumesNextFrame", 1, false, 0, 1},
                      WaitCase{"OneFrameOfTime", 1, false, 1.0f / 60, 1},
                      WaitCase{"FractionalSecondsAcrossFrames", 1, false, 0.1f, 6},
                      WaitCase{"BetweenFramesRoundsUp", 1, false, 0.11f, 7},
                      WaitCase{"HalfTimeScaleDoublesGameWait", 0.5f, false, 0.5f, 60},
                      WaitCase{"RealWaitIgnoresTimeScale", 0.5f, true, 0.5f, 30},
                      WaitCase{"RealWaitAtZeroTimeScale", 0.0f, true, 0.25f, 15}),
    [](const auto& p) { return std::string(p.param.name); });

struct TimelineCase {
  const char* name;
  std::vector<double> at;  // the steps' times
  double from;
  std::vector<std::uint64_t> frames;  // where each step runs (started before frame 1)
};

class Timelines : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timelines, EachStepRunsAtTheFrameOfItsTime) {
  const TimelineCase& c = GetParam();
  Fixture f;
  std::vector<engine::TimelineStep> steps;
  for (double at : c.at) steps.push_back({at, [&f] { f.s->mark(); }});
  f.s->startRoutine(engine::timeline(std::move(steps), c.from));
  f.frames(1200);
  EXPECT_EQ(f.s->frames, c.frames);
  EXPECT_EQ(f.s->runningRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Timelines,
    ::testing::Values(TimelineCase{"AStepAtZeroRunsAtTheStart", {0, 0.5, 1.0}, 0, {0, 30, 60}},
                      TimelineCase{"StepsSharingATimeShareAFrame", {0.5, 0.5, 0.6}, 0, {30, 30, 36}},
                      // 13.3 - 13.0 in float is a hair over 0.3 s: a frame late.
                      TimelineCase{"UnevenTimesLandOnTheirFrame", {13.0, 13.3, 14.3}, 0, {780, 798, 858}},
                      TimelineCase{"GoesOnFromAnEarlierSequence", {12.0, 13.0}, 11.0, {60, 120}},
                      TimelineCase{"APassedTimeRunsAtOnce", {1.0, 0.5, 1.5}, 0, {60, 60, 90}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Routines, GameWaitNeverEndsAtZeroTimeScale) {
  Fixture f;
  f.engine.setTimeScale(0);
  f.s->startRoutine(f.s->waitGame(0.1f));
  f.frames(120);
  EXPECT_TRUE(f.s->frames.empty());
  EXPECT_EQ(f.s->runningRoutines(), 1u);
}

TEST(Routines, WaitUntilResumesAtTheFirstFrameItHoldsAndKeepsItsCaptures) {
  Fixture f;
  auto flag = std::make_shared<bool>(false);
  f.s->startRoutine(f.s->waitForFlag(flag));
  f.frames(3);
  EXPECT_TRUE(f.s->frames.empty());
  *flag = true;
  f.frames(2);
  EXPECT_EQ(f.s->frames, std::vector<std::uint64_t>{4});
  // Ours, the routine's parameter and its named predicate: none released twice.
  EXPECT_EQ(f.s->flagUsesAfterWait, 3);
  EXPECT_EQ(flag.use_count(), 1);
}

TEST(Routines, FirstStepRunsAtStartThenOncePerFrame) {
  Fixture f;
  f.s->startRoutine(f.s->everyFrame(3));
  EXPECT_EQ(f.s->frames, std::vector<std::uint64_t>{0});
  f.frames(5);
  EXPECT_EQ(f.s->frames, (std::vector<std::uint64_t>{0, 1, 2}));
  EXPECT_EQ(f.s->runningRoutines(), 0u);
}

TEST(Routines, AwaitingAChildResumesWhenItEnds) {
  Fixture f;
  f.s->startRoutine(f.s->parent());
  f.frames(10);
  // parent's first mark at 0, the child's at frame 3 (0.05 s), the parent's in the same frame.
  EXPECT_EQ(f.s->frames, (std::vector<std::uint64_t>{0, 3, 3}));
}

TEST(Routines, EndWithTheirComponentAndObjectActivity) {
  Fixture f;
  f.s->startRoutine(f.s->everyFrame(100));
  f.frames(2);
  f.s->object().setActive(false);
  f.s->object().setActive(true);
  f.frames(2);
  EXPECT_EQ(f.s->frames.size(), 3u) << "deactivation ends the routine";

  f.s->startRoutine(f.s->everyFrame(100));
  f.engine.destroy(f.s->object());
  f.frames(3);  // the routine's frame is freed with its component; nothing may run or crash
}

TEST(Routines, RoutineMayDeactivateItsOwnObject) {
  Fixture f;
  f.s->startRoutine(f.s->endsOwnObject());
  f.frames(4);
  EXPECT_EQ(f.s->frames, std::vector<std::uint64_t>{1});
  EXPECT_EQ(f.s->runningRoutines(), 0u);
}

TEST(Routines, ARoutineMayStartAndEndRoutinesOfItsOwnComponent) {
  Fixture f;
  f.s->startRoutine(f.s->judging());
  f.frames(1);
  EXPECT_EQ(f.s->runningRoutines(), 10u);
  f.frames(1);  // judging ends; the pulses run; the award stops them all and starts another
  EXPECT_EQ(f.s->frames, (std::vector<std::uint64_t>{2, 2}));
  EXPECT_EQ(f.s->pulses, 8);
  EXPECT_EQ(f.s->runningRoutines(), 1u);
  f.frames(3);
  EXPECT_EQ(f.s->frames, (std::vector<std::uint64_t>{2, 2, 3}));
}

TEST(Routines, StartingOnAnInactiveComponentLogsAndDrops) {
  Fixture f;
  f.s->object().setActive(false);
  EXPECT_EQ(f.s->startRoutine(f.s->everyFrame(3)), 0u);
  EXPECT_TRUE(f.s->frames.empty());
  EXPECT_TRUE(engine::logContains("couldn't be started"));
}

TEST(Routines, SceneUnloadEndsThem) {
  engine::setLogToStdout(false);
  Engine engine;
  Stepper* s = nullptr;
  engine.setSceneList({"A", "B"});
  engine.setSceneSource([&s](const std::string& name) {
    auto root = std::make_unique<Object>("root");
    Stepper& st = root->createChild(name)->addComponent<Stepper>();
    if (name == "A") s = &st;
    return root;
  });
  ASSERT_TRUE(engine.loadSceneNow("A"));
  engine::Ref<Stepper> ref(s);
  s->startRoutine(s->everyFrame(100));
  engine.loadScene("B");
  engine.frame(kStep);
  EXPECT_FALSE(ref);
  engine.frame(kStep);
}

}  // namespace
