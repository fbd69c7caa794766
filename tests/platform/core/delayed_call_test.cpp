/*
 * Checks two ways of putting work off: calls a component schedules by operation name, and closures
 * posted to the engine's main loop. Each test builds a fixture with one started Spy, schedules
 * work, then runs frames by hand and counts what has run. Nothing scheduled runs until a frame
 * does, so the order of scheduling, running and checking is what each test is about.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "spy.h"

using engine::Engine;
using engine::Object;
using testing_support::Spy;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Fixture {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  Spy* spy;
  // The Spy type is registered before use so that invoke can find "poke" by name. The first frame
  // gets the component's start over with, and clearing the journal drops what that wrote.
  Fixture() {
    engine::setLogToStdout(false);
    testing_support::registerSpy();
    spy = &engine.addToScene(std::make_unique<Object>("o"))->addComponent<Spy>();
    spy->journal = &journal;
    engine.frame(kStep);
    journal.clear();
  }
  std::vector<std::string> pokes() const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.find("poke") != std::string::npos) out.push_back(j + "@" + std::to_string(engine.clock().frame));
    return out;
  }
};

// Equal calls are kept apart, not merged: after 1.0 s only the 0.5 s call has run, and by 1.35 s
// both 1.3 s calls have too.
TEST(DelayedCalls, SeveralPendingRunOnceEachInDueOrder) {
  Fixture f;
  f.spy->invoke("poke", 1.3f);
  f.spy->invoke("poke", 0.5f);
  f.spy->invoke("poke", 1.3f);
  EXPECT_EQ(f.engine.pendingDelayedCalls(), 3u);
  f.engine.runFor(1.0);
  EXPECT_EQ(f.spy->calls, 1);
  f.engine.runFor(0.35);
  EXPECT_EQ(f.spy->calls, 3);
  f.engine.runFor(2.0);
  EXPECT_EQ(f.spy->calls, 3);
  EXPECT_EQ(f.engine.pendingDelayedCalls(), 0u);
}

TEST(DelayedCalls, SurviveDeactivationButDropWithTheComponent) {
  Fixture f;
  f.spy->invoke("poke", 0.1f);
  f.spy->object().setActive(false);
  f.engine.runFor(0.2);
  EXPECT_EQ(f.spy->calls, 1) << "a pending call is never cancelled while its component lives";

  f.spy->invoke("poke", 0.1f);
  f.engine.destroy(f.spy->object());
  // Runs well past the 0.1 s delay, so a call that had not been dropped would fire here.
  f.engine.runFor(0.5);  // must not touch the freed component
  EXPECT_EQ(f.engine.pendingDelayedCalls(), 0u);
}

TEST(DelayedCalls, UnknownNameLogsAndSchedulesNothing) {
  Fixture f;
  f.spy->invoke("videoPanelOf", 1.3f);
  EXPECT_EQ(f.engine.pendingDelayedCalls(), 0u);
  EXPECT_TRUE(engine::logContains("Spy has no operation named 'videoPanelOf'"));
}

TEST(DelayedCalls, ZeroDelayWaitsForTheNextFrame) {
  Fixture f;
  f.spy->invoke("poke", 0);
  EXPECT_EQ(f.spy->calls, 0);
  f.engine.frame(kStep);
  EXPECT_EQ(f.spy->calls, 1);
}

TEST(MainLoopQueue, WorkFromManyThreadsRunsOnTheMainThreadInPostingOrderPerThread) {
  Fixture f;
  constexpr int kThreads = 8, kEach = 500;
  // Sized before the threads start, so the outer vector never moves. The inner ones need no lock
  // because only the posted closures write to them, on the main thread.
  std::vector<std::vector<int>> seen(kThreads);
  const auto mainThread = std::this_thread::get_id();
  bool offMainThread = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        f.engine.mainLoop().post([&, t, i] {
          offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
          seen[t].push_back(i);
        });
    });
  // Frames run while the threads post.
  for (int i = 0; i < 50; ++i) f.engine.frame(kStep);
  for (auto& th : threads) th.join();
  // Once the threads have joined nothing more can be posted, so this frame drains whatever the
  // earlier ones missed.
  f.engine.frame(kStep);
  EXPECT_FALSE(offMainThread);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

// A frame runs only the work queued before its drain began; otherwise a closure that posts itself
// again could keep one frame from ending.
TEST(MainLoopQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  Fixture f;
  int ran = 0;
  f.engine.mainLoop().post([&] {
    ++ran;
    f.engine.mainLoop().post([&] { ++ran; });
  });
  f.engine.frame(kStep);
  EXPECT_EQ(ran, 1);
  f.engine.frame(kStep);
  EXPECT_EQ(ran, 2);
}

}  // namespace
