#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using engine::Engine;
using engine::Object;
using engine::Ref;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Target : engine::Component {
  std::vector<std::uint64_t> frames;  // when posted work arrived
  int* arrivals = nullptr;            // counts past the component's death
  void arrive() {
    frames.push_back(Engine::current().clock().frame);
    if (arrivals) ++*arrivals;
  }
};

struct Fixture {
  Engine engine;
  Target* target;
  Fixture() {
    engine::setLogToStdout(false);
    target = &engine.addToScene(std::make_unique<Object>("t"))->addComponent<Target>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }
};

// The TSan run covers this one: several threads post to one component while
// frames drain the queue, then the component dies with work still in flight.
TEST(MainLoopQueue, PostFromSeveralThreadsReachesTheComponentOnlyWhileItLives) {
  Fixture f;
  constexpr int kThreads = 4, kEach = 400;
  int arrivals = 0;
  f.target->arrivals = &arrivals;
  const Ref<Target> ref(f.target);  // made on the main thread, copied to the others
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&f, ref, &started] {
      ++started;
      for (int i = 0; i < kEach; ++i) f.engine.mainLoop().post(ref, [](Target& x) { x.arrive(); });
    });
  while (started < kThreads) std::this_thread::yield();
  f.frames(20);
  f.engine.destroy(f.target->object());
  f.frames(1);  // the object goes at the end of this frame, after the drain
  const int beforeDeath = arrivals;
  for (auto& th : threads) th.join();
  f.frames(2);  // whatever was posted after the death is dropped
  EXPECT_FALSE(ref);
  EXPECT_EQ(arrivals, beforeDeath);
  EXPECT_EQ(f.engine.mainLoop().pending(), 0u);
}

// A loop asleep until something is due is woken by every post, from any
// thread, and no longer once the wakeup is taken away.
TEST(MainLoopQueue, EveryPostWakesTheLoop) {
  engine::MainLoopQueue queue;
  std::atomic<int> wakes{0};
  queue.setWakeup([&wakes] { ++wakes; });
  std::thread([&queue] {
    for (int i = 0; i < 3; ++i) queue.post([] {});
  }).join();
  queue.post([] {}, 1.0f);
  EXPECT_EQ(wakes.load(), 4);
  queue.setWakeup(nullptr);
  queue.post([] {});
  EXPECT_EQ(wakes.load(), 4);
}

TEST(MainLoopQueue, DelayedWorkCountsGameTimeFromArrivalAndWaitsOutAPause) {
  Fixture f;
  engine::post(Ref(f.target), [](Target& t) { t.arrive(); }, 0.1f);
  engine::post(Ref(f.target), [](Target& t) { t.arrive(); });
  f.frames(3);  // arrives in frame 1: due at 0.1 s + 1/60, frame 7
  f.engine.setTimeScale(0);
  f.frames(30);
  EXPECT_EQ(f.target->frames, std::vector<std::uint64_t>{1});
  f.engine.setTimeScale(1);
  f.frames(10);
  EXPECT_EQ(f.target->frames, (std::vector<std::uint64_t>{1, 37}));
}

TEST(MainLoopQueue, DelayedWorkForAGoneTargetIsDropped) {
  Fixture f;
  engine::post(Ref(f.target), [](Target& t) { t.arrive(); }, 0.05f);
  f.frames(1);
  f.engine.destroy(f.target->object());
  f.frames(10);
  EXPECT_EQ(f.engine.mainLoop().pending(), 0u);
}

struct Holder : engine::Component {};

TEST(PauseHolds, TheGameResumesWhenTheLastHolderLetsGoOrDies) {
  Fixture f;
  Object& o = *f.engine.addToScene(std::make_unique<Object>("holders"));
  Holder& ad = o.addComponent<Holder>();
  Holder& dialog = o.createChild("dialog")->addComponent<Holder>();
  std::vector<bool> audio;
  f.engine.setAudioPauseSink([&](bool held) { audio.push_back(held); });
  f.engine.setTimeScale(0.5f);

  f.engine.holdPause(ad);
  f.engine.holdPause(dialog, {.gameTime = true, .audio = false});
  f.engine.releasePause(ad);
  f.frames(5);
  EXPECT_TRUE(f.engine.gameTimeHeld());
  EXPECT_FALSE(f.engine.audioHeld());
  EXPECT_EQ(f.engine.clock().time, 0.0);
  EXPECT_EQ(f.engine.timeScale(), 0.5f) << "the game's own scale is kept under the pause";

  f.engine.releasePause(ad);  // a second release by the same owner changes nothing
  EXPECT_TRUE(f.engine.gameTimeHeld());
  f.engine.destroy(dialog.object());
  f.frames(2);
  EXPECT_FALSE(f.engine.gameTimeHeld());
  EXPECT_EQ(f.engine.clock().timeScale, 0.5f);
  EXPECT_EQ(audio, (std::vector<bool>{false, true, false}));
}

TEST(Engine, RunForUnderAPauseStopsAndSaysSo) {
  Fixture f;
  f.engine.holdPause(*f.target);
  EXPECT_FALSE(f.engine.runFor(1.0, kStep, 10));
  EXPECT_EQ(f.engine.clock().frame, 10u);
  EXPECT_FALSE(f.engine.runFor(1.0)) << "the default limit ends a paused run too";
  EXPECT_TRUE(engine::logContains("game time stood still"));
  f.engine.releasePause(*f.target);
  f.engine.setTimeScale(0.5f);
  EXPECT_TRUE(f.engine.runFor(1.0));
  EXPECT_NEAR(f.engine.clock().time, 1.0, 1e-6);
}

}  // namespace
