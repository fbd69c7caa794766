#pragma once

// A manager on both simulated networks, in lock-step with the test's frames:
// the networks report from their own threads, yet every run is the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/ads/my_ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/worker_thread.h"
#include "platform/media/audio.h"
#include "platform/sim/ad_screen.h"
#include "platform/sim/simulated_ads.h"

namespace ads_test {

// A well-formed key that belongs to no account.
inline const std::string kTestSdkKey(86, 'k');

// Every format fills at once (one frame of latency), ads run one second.
inline engine::SimulatedNetworkSettings quick(engine::SimulatedNetworkSettings s) {
  s.initSeconds = 0.1f;
  for (auto& [name, f] : s.formats) f = {1, 0.1f, f.errorCode, 1};
  return s;
}

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
    registerAdsComponents();
    MyAdsManager::onRewardedVideoAdCompletedEvent.clear();
    engine::AdScreen::setEndsByItself(true);
    freshNetworks();
    engine::driveLockstepWorkers(engine);
  }
  // New networks, as at the start of a run (a test's next case).
  void freshNetworks() {
    MyAdsManager::onRewardedVideoAdCompletedEvent.clear();
    auto d = std::make_unique<engine::SimulatedDirectNetwork>(engine::Pacing::Lockstep, 7, engine.mainLoop());
    auto m = std::make_unique<engine::SimulatedMediationNetwork>(engine::Pacing::Lockstep, 7, engine.mainLoop());
    direct = d.get();
    mediation = m.get();
    engine::setDirectAds(std::move(d));
    engine::setMediationAds(std::move(m));
  }
  void TearDown() override {
    engine::setDirectAds(nullptr);
    engine::setMediationAds(nullptr);
    engine::AdScreen::setEndsByItself(false);
    MyAdsManager::onRewardedVideoAdCompletedEvent.clear();
  }

  // A manager with quick networks unless the test changes them; it starts
  // at the next frame.
  MyAdsManager& addManager(const std::string& name = "Ads") {
    auto& m = engine.sceneRoot().createChild(name)->addComponent<MyAdsManager>();
    m.directSimulation = quick(engine::SimulatedNetworkSettings::directDefaults());
    m.mediationSimulation = quick(engine::SimulatedNetworkSettings::mediationDefaults());
    m.MediationSdkKey = engine::SecretText(kTestSdkKey);
    return m;
  }

  // Starts the manager and lets both networks load everything.
  MyAdsManager& started() {
    MyAdsManager& m = addManager();
    run(1);
    return m;
  }

  void run(double seconds) { engine.runFor(seconds); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  // The full-screen ad up now: "Direct Interstitial", or "" when none.
  std::string onScreen() {
    engine::AdScreen* s = engine::AdScreen::find();
    if (!s || !s->fullScreenUp()) return "";
    const auto d = s->describe()["fullScreen"];
    return d["network"].get<std::string>() + " " + d["format"].get<std::string>();
  }
  bool silenced() const { return engine::audio().paused() && engine::audio().masterVolume() == 0; }
  bool restored() const { return !engine::audio().paused() && engine::audio().masterVolume() == 1; }

  int directRequests(const std::string& format) const {
    const auto r = direct->requests();
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.format == format; }));
  }
  int mediationCalls(const std::string& call) const {
    const auto c = mediation->calls();
    return static_cast<int>(std::count(c.begin(), c.end(), call));
  }
  void set(engine::SimulatedNetworkCore& core, const char* format, const char* member, double value) {
    ASSERT_TRUE(core.setFormatValue(format, member, value)) << format << "." << member;
  }

  engine::Engine engine;
  engine::SimulatedDirectNetwork* direct = nullptr;
  engine::SimulatedMediationNetwork* mediation = nullptr;
};

// A contest mode as far as rewards go: subscribed while it is active.
class RewardListener : public engine::Component {
 public:
  int rewards = 0;

 protected:
  void onEnable() override { MyAdsManager::onRewardedVideoAdCompletedEvent.add(*this, [this] { ++rewards; }); }
  void onDisable() override { MyAdsManager::onRewardedVideoAdCompletedEvent.removeAll(*this); }
};

}  // namespace ads_test
