#pragma once

#include <functional>

#include "platform/core/component.h"

// The contest modes' one door to the ads manager (MyAdsManager). Every call
// works with no manager present: the queries answer false and the show and
// subscribe calls do nothing.
namespace contest_ads {

// What the modes need of the manager; the game's own forwards to MyAdsManager.
class Port {
 public:
  virtual ~Port() = default;
  virtual bool present() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitialAds() = 0;
  virtual bool IsRewardedAvailable() = 0;
  virtual void ShowRewardedVideos() = 0;
  // The handler runs on each completed rewarded video until unsubscribed or
  // until `owner` is destroyed.
  virtual void subscribeRewarded(engine::Component& owner, std::function<void()> handler) = 0;
  virtual void unsubscribeRewarded(engine::Component& owner) = 0;
};

// The port in use: the game's, unless a test has put its own in place (null
// puts the game's back).
Port& port();
void setPortForTesting(Port* port);

}  // namespace contest_ads
