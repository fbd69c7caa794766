#pragma once

// Stands in for the ads manager behind the locator's AdsService: says what is
// available, counts the shows and completes rewarded videos on demand.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/ads/ads_service.h"
#include "platform/core/ref.h"
#include "platform/core/service_locator.h"

namespace ads_test {

class FakeAds : public AdsService {
 public:
  bool managerPresent = true;
  bool interstitial = false;
  bool rewarded = false;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  std::function<void()> onInterstitialShown;  // what a network would put on the screen
  std::vector<std::pair<engine::Ref<engine::Component>, std::function<void()>>> listeners;

  bool present() override { return managerPresent; }
  bool IsInterstitialAvailable() override { return interstitial; }
  void ShowInterstitialAds() override {
    ++interstitialsShown;
    if (onInterstitialShown) onInterstitialShown();
  }
  bool IsRewardedAvailable() override { return rewarded; }
  void ShowRewardedVideos() override { ++rewardedShown; }
  void subscribeRewarded(engine::Component& owner, std::function<void()> handler) override {
    listeners.emplace_back(engine::Ref<engine::Component>(&owner), std::move(handler));
  }
  void unsubscribeRewarded(engine::Component& owner) override {
    std::erase_if(listeners, [&](const auto& l) { return l.first.get() == &owner || !l.first; });
  }
  // A rewarded video ran to its end.
  void complete() {
    auto now = listeners;
    for (auto& [owner, fn] : now)
      if (owner) fn();
  }
};

// A FakeAds in the locator for the scope of a test fixture; `ads` is it.
struct ScopedFakeAds {
  engine::ScopedService<AdsService> service{std::make_unique<FakeAds>()};
  FakeAds& ads = static_cast<FakeAds&>(*service);
};

}  // namespace ads_test
