/*
 * Checks the registry of engine services, which holds one instance per service type and builds the
 * type's own default the first time it is asked for. An instance can be replaced for a while or
 * until a reset, and the older free accessors must give the same objects. The registry is shared
 * by the whole process, so a replacement left in place would reach later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/service_locator.h"
#include "platform/media/audio.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/random.h"

using engine::Locator;

namespace {

// A service as a later issue would add one: an interface with a default.
class Greeter {
 public:
  virtual ~Greeter() = default;
  static std::unique_ptr<Greeter> makeDefault() { return std::make_unique<Greeter>(); }
  virtual const char* greet() const { return "default"; }
};
class LoudGreeter : public Greeter {
 public:
  const char* greet() const override { return "loud"; }
};

// The scope guard puts LoudGreeter in for one block and the default answers again after it. The
// second half provides one without a guard, so only the reset brings the default back.
TEST(Locator, DefaultOnFirstUseSwappedByProvideAndBackAfterNull) {
  Greeter* first = &Locator::get<Greeter>();
  EXPECT_STREQ(first->greet(), "default");
  EXPECT_EQ(&Locator::get<Greeter>(), first) << "one instance until replaced";
  {
    engine::ScopedService<Greeter> loud(std::make_unique<LoudGreeter>());
    EXPECT_STREQ(Locator::get<Greeter>().greet(), "loud");
  }
  EXPECT_STREQ(Locator::get<Greeter>().greet(), "default");
  Locator::provide<Greeter>(std::make_unique<LoudGreeter>());
  Locator::resetAllForTesting();
  EXPECT_STREQ(Locator::get<Greeter>().greet(), "default");
}

TEST(Locator, TheOldAccessorsReadIt) {
  engine::ScopedService<engine::Random> seeded(std::make_unique<engine::Random>(7));
  // Comparing addresses shows that the accessor returns the guard's own object, not an equal one
  // built from the same seed.
  EXPECT_EQ(&engine::random(), &*seeded);
  EXPECT_EQ(&engine::audio(), &Locator::get<engine::Audio>());
  EXPECT_EQ(engine::audio().backend(), engine::AudioBackend::Null) << "silent until the app starts sound";
  engine::setAnalytics(nullptr);
  EXPECT_EQ(&engine::analytics(), &Locator::get<engine::AnalyticsSdk>());
}

// Threads that reach a service first at the same moment share one default
// (the thread-sanitizer run covers this one).
TEST(Locator, ConcurrentFirstUseMakesOneInstance) {
  // Local to this test, so no other test can have asked for it and the race really is over its
  // first use.
  struct Counter {
    static std::unique_ptr<Counter> makeDefault() { return std::make_unique<Counter>(); }
  };
  // Sized before the threads start: each writes its own element, so no lock is needed.
  std::vector<const Counter*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &Locator::get<Counter>(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<const Counter*>(seen.begin(), seen.end()).size(), 1u);
}

}  // namespace
