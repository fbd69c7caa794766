/*
 * Checks how long the engine reports it can sit idle before a frame has work to do. Each case gets
 * a fresh world with one quiet, already started component, adds a single source of work and
 * compares the answer in real seconds. An empty answer means nothing is pending, and 0 means a
 * frame is wanted at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "spy.h"

using engine::Engine;
using engine::Object;
using engine::Routine;

namespace {

constexpr double kStep = 1.0 / 60.0;

// No update of its own: it needs frames only for its waits and calls.
class Quiet : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Quiet>& t) { t.operation("poke", &Quiet::poke); }
  void poke() {}
  Routine waitGame(float s) { co_await engine::waitSeconds(s); }
  Routine waitReal(float s) { co_await engine::waitRealSeconds(s); }
  // The wait sits in a child routine, so the engine has to look past the outer routine to find the
  // due time.
  Routine nested(float s) { co_await waitGame(s); }
  Routine until() {
    static bool never = false;
    // The condition is a plain function pointer, hence the unary plus and a static flag, which a
    // lambda can read without capturing it.
    co_await engine::waitUntil(+[] { return never; });
  }
};

struct World {
  Engine engine;
  Quiet* quiet;
  // A component not yet started makes a frame due at once, so without the frame at the end every
  // case would read 0.
  World() {
    engine::setLogToStdout(false);
    engine::registerComponent<Quiet>("DueQuiet");  // "Quiet" is a role in the scene loader's tests, which share the registry
    testing_support::registerSpy();
    quiet = &engine.addToScene(std::make_unique<Object>("o"))->addComponent<Quiet>();
    engine.frame(kStep);  // started
  }
};

// Between frames the engine says how long a window may sleep: nothing
// pending means until input; a wait or a call pending, its real time away.
TEST(SecondsUntilDue, SaysWhenTheNextFrameHasWork) {
  struct Case {
    const char* name;
    std::function<void(World&)> setUp;
    std::optional<double> due;
  };
  const Case cases[] = {
      {"a still scene", [](World&) {}, std::nullopt},
      {"a delayed call", [](World& w) { w.quiet->invoke("poke", 2.0f); }, 2.0},
      {"a delayed call at half speed",
       [](World& w) {
         // The delay is in game time: 1.0 s at half speed takes 2.0 real seconds.
         w.engine.setTimeScale(0.5f);
         w.quiet->invoke("poke", 1.0f);
       },
       2.0},
      {"a game-time wait", [](World& w) { w.quiet->startRoutine(w.quiet->waitGame(1.5f)); }, 1.5},
      {"a wait inside a routine's child", [](World& w) { w.quiet->startRoutine(w.quiet->nested(0.8f)); }, 0.8},
      {"a game-time wait while time stands still",
       [](World& w) {
         // Game time does not advance at scale 0, so this wait has no due time and must not keep
         // the window awake.
         w.engine.setTimeScale(0);
         w.quiet->startRoutine(w.quiet->waitGame(1.5f));
       },
       std::nullopt},
      {"a real-time wait while time stands still",
       [](World& w) {
         w.engine.setTimeScale(0);
         w.quiet->startRoutine(w.quiet->waitReal(0.7f));
       },
       0.7},
      {"a condition, asked every frame", [](World& w) { w.quiet->startRoutine(w.quiet->until()); }, 0.0},
      {"a post not yet run", [](World& w) { w.engine.mainLoop().post([] {}); }, 0.0},
      {"a delayed post taken in",
       [](World& w) {
         w.engine.mainLoop().post([] {}, 1.0f);
         // A post not yet taken in counts as work due now. This frame takes it in, and the full
         // 1.0 s is still ahead afterwards, so the delay runs from here.
         w.engine.frame(kStep);
       },
       1.0},
      {"a component that updates",
       [](World& w) {
         w.engine.addToScene(std::make_unique<Object>("s"))->addComponent<testing_support::Spy>();
         // Gets the Spy past its start, so that the 0 comes from its updates alone.
         w.engine.frame(kStep);
       },
       0.0},
      {"a component not yet started",
       [](World& w) { w.engine.addToScene(std::make_unique<Object>("q"))->addComponent<Quiet>(); }, 0.0},
      {"a quit asked for", [](World& w) { w.engine.requestQuit(0); }, 0.0},
      {"work ahead not yet done", [](World& w) { w.engine.setAheadWork([] { return false; }); }, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    c.setUp(w);
    const std::optional<double> due = w.engine.secondsUntilDue();
    // Both must agree on being empty before either is dereferenced. The tolerance below absorbs
    // float delays such as 0.8f, which is not exactly 0.8.
    ASSERT_EQ(due.has_value(), c.due.has_value());
    if (due) {
      EXPECT_NEAR(*due, *c.due, 1e-6);
    }
  }
}

// Once the call has run, nothing is due any more.
TEST(SecondsUntilDue, NothingOnceTheCallHasRun) {
  // The 0.1 s call is over by 0.2 s, and as Quiet has no update the answer goes back to empty, not
  // to 0.
  World w;
  w.quiet->invoke("poke", 0.1f);
  w.engine.runFor(0.2);
  EXPECT_FALSE(w.engine.secondsUntilDue());
}

}  // namespace
