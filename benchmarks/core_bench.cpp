#include <benchmark/benchmark.h>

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

}  // namespace
