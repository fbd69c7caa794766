#include "app/start_steps.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sim/simulated_ads.h"

namespace {

// The scene's ads manager keeps its ad objects, and with them their network's
// state, past the networks step (the scenes go with the engine, later). The
// step's end must still have joined the network's thread: none of its work
// may run once the services it reports through are gone.
TEST(NetworksStep, JoinsTheThreadsEvenWhenAnAdOutlivesIt) {
  engine::setLogToStdout(false);
  engine::Engine engine;
  std::unique_ptr<engine::DirectBannerView> banner;
  engine::WorkerThread* direct = nullptr;
  {
    runway::NetworksStep networks(engine, engine::Pacing::Lockstep, 1, true);
    banner = engine::directAds().createBannerView(engine::SimulatedDirectNetwork::kTestBannerId,
                                                  engine::DirectAdSize::banner(), engine::DirectAdPosition::Bottom);
    ASSERT_NE(engine::simulatedDirectAds(), nullptr);
    direct = &engine::simulatedDirectAds()->core().thread();
  }
  EXPECT_EQ(engine::simulatedDirectAds(), nullptr);
  bool ran = false;
  direct->run([&ran] { ran = true; });
  direct->advance(1);
  EXPECT_FALSE(ran) << "the network's thread still runs work after its step ended";
}

}  // namespace
