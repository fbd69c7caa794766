// Both simulated networks on real threads (no lock-step): at least 10,000
// reports each cross to the main loop while the game shows ads as fast as they
// load. Run under the thread sanitizer by CI; rewards paid must equal the
// earned-reward reports the networks made.

#include <gtest/gtest.h>

#include <memory>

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
  // No more shows: let the last reports and the rewards' half-second delays run out.
  for (int i = 0; i < 240; ++i) engine.frame(1.0 / 60);

  const std::uint64_t earned = direct->core().rewardReports() + mediation->core().rewardReports();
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
