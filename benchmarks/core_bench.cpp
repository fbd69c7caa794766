#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"

namespace {

class Ticker : public engine::Component {
 public:
  double sum = 0;

 protected:
  void update() override { sum += engine::frameClock().deltaTime; }
};

class Waiter : public engine::Component {
 public:
  long steps = 0;
  engine::Routine forever() {
    for (;;) {
      ++steps;
      co_await engine::nextFrame();
    }
  }
};

// One frame of a scene of 1,000 objects, each with an updating component,
// spread over a shallow tree as a real scene would be.
void BM_FrameThousandObjects(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::Engine e;
  engine::Object* root = e.addToScene(std::make_unique<engine::Object>("root"));
  for (int g = 0; g < 50; ++g) {
    engine::Object* group = root->createChild("g" + std::to_string(g));
    for (int i = 0; i < 20; ++i) group->createChild("o" + std::to_string(i))->addComponent<Ticker>();
  }
  e.frame(1.0 / 60);
  for (auto _ : state) e.frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandObjects);

// Resuming one routine waiting a frame, measured over 1,000 of them.
void BM_ResumeRoutine(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::Engine e;
  engine::Object* root = e.addToScene(std::make_unique<engine::Object>("root"));
  for (int i = 0; i < 1000; ++i) {
    auto& w = root->createChild("w")->addComponent<Waiter>();
    w.startRoutine(w.forever());
  }
  e.frame(1.0 / 60);
  for (auto _ : state) e.frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ResumeRoutine);

// A component whose routines each start another when they resume: the
// judging's pattern (one routine starting pulses on its own component).
class Relay : public engine::Component {
 public:
  long handed = 0;
  engine::Routine leg() {
    co_await engine::nextFrame();
    ++handed;
    startRoutine(leg());
  }
};

// Resuming 1,000 routines that each start another, on 50 components.
void BM_ResumeRoutinesThatStartAnother(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::Engine e;
  engine::Object* root = e.addToScene(std::make_unique<engine::Object>("root"));
  for (int c = 0; c < 50; ++c) {
    auto& r = root->createChild("r")->addComponent<Relay>();
    for (int i = 0; i < 20; ++i) r.startRoutine(r.leg());
  }
  e.frame(1.0 / 60);
  for (auto _ : state) e.frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ResumeRoutinesThatStartAnother);

class Sink : public engine::Component {
 public:
  long received = 0;
};

// 100,000 items posted at a component from two threads and drained on the
// main thread; the time is per item, posting and running together.
void BM_PostFromTwoThreads(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::Engine e;
  Sink& sink = e.addToScene(std::make_unique<engine::Object>("sink"))->addComponent<Sink>();
  const engine::Ref<Sink> ref(&sink);
  constexpr int kItems = 100000;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
      threads.emplace_back([&e, ref] {
        for (int i = 0; i < kItems / 2; ++i) e.mainLoop().post(ref, [](Sink& s) { ++s.received; });
      });
    for (auto& th : threads) th.join();
    e.frame(1.0 / 60);
  }
  if (sink.received != static_cast<long>(state.iterations()) * kItems) state.SkipWithError("items were lost");
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PostFromTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
