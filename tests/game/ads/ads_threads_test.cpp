// Both simulated networks on real threads (no lock-step): at least 10,000
// reports each cross to the main loop while the game shows ads as fast as they
// load. Run under the thread sanitizer by CI; rewards paid must equal the
// earned-reward reports the networks made.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ads_fixture.h"

namespace {

TEST(AdsThreads, TenThousandReportsFromEachNetworkPayEveryEarnedRewardOnce) {
  engine::setLogToStdout(false);
  engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
  registerAdsComponents();
  engine::AdScreen::setEndsByItself(true);
  engine::Engine engine;
  auto d = std::make_unique<engine::SimulatedDirectNetwork>(engine::Pacing::RealTime, 3, engine.mainLoop());
  auto m = std::make_unique<engine::SimulatedMediationNetwork>(engine::Pacing::RealTime, 3, engine.mainLoop());
  engine::SimulatedDirectNetwork* direct = d.get();
  engine::SimulatedMediationNetwork* mediation = m.get();
  engine::setDirectAds(std::move(d));
  engine::setMediationAds(std::move(m));

  auto& ads = engine.sceneRoot().createChild("Ads")->addComponent<MyAdsManager>();
  // No waiting anywhere: loads report at once, ads end at once; some loads fail.
  for (auto* s : {&ads.directSimulation, &ads.mediationSimulation}) {
    s->initSeconds = 0;
    for (auto& [name, f] : s->formats) f = {0.8f, 0, f.errorCode, 0};
  }
  ads.MediationSdkKey = engine::SecretText(ads_test::kTestSdkKey);
  auto& listener = engine.sceneRoot().createChild("Mode")->addComponent<ads_test::RewardListener>();

  constexpr std::uint64_t kReports = 10000;
  int frame = 0;
  for (; frame < 2'000'000; ++frame) {
    engine.frame(1.0 / 60);
    if (direct->core().reportsMade() >= kReports && mediation->core().reportsMade() >= kReports) break;
    const engine::AdScreen* screen = engine::AdScreen::find();
    if (screen && screen->fullScreenUp()) continue;
    // Alternate the formats; each show falls through to the other network when one has none.
    if (frame % 2) ads.ShowRewardedVideos();
    else ads.ShowInterstitialAds();
    // Extra load traffic on both threads.
    ads.RequestBannerView();
    engine::callOperation(ads, "LoadMediationInterstitial", {});
  }
  ASSERT_GE(direct->core().reportsMade(), kReports) << "after " << frame << " frames";
  ASSERT_GE(mediation->core().reportsMade(), kReports);
  // No more shows: let the last reports and the rewards' half-second delays
  // run out. The networks' threads run in real time, so the frames must too:
  // a report made just after the last drain would otherwise be counted as
  // earned but not yet paid.
  // Up to a few seconds on a busy machine; then more frames, in which a
  // second payment for any reward would still show up.
  auto earnedSoFar = [&] { return direct->core().rewardReports() + mediation->core().rewardReports(); };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int settled = 0;
  while (settled < 120 && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    settled = static_cast<std::uint64_t>(ads.rewardsPaid) == earnedSoFar() ? settled + 1 : 0;
  }

  const std::uint64_t earned = earnedSoFar();
  EXPECT_GT(direct->core().rewardReports(), 0u);
  EXPECT_GT(mediation->core().rewardReports(), 0u);
  EXPECT_EQ(static_cast<std::uint64_t>(ads.rewardsPaid), earned);
  EXPECT_EQ(static_cast<std::uint64_t>(listener.rewards), earned);
  engine::setDirectAds(nullptr);
  engine::setMediationAds(nullptr);
  engine::AdScreen::setEndsByItself(false);
  MyAdsManager::onRewardedVideoAdCompletedEvent.clear();
}

}  // namespace
