#pragma once

#include <functional>
#include <memory>

#include "platform/core/component.h"

// What the scenes need of the ads manager, in the service locator like the
// game's other services: every scene reaches the ads through
// engine::Locator::get<AdsService>() and nothing else.
//
// The default forwards to the registered MyAdsManager, asked for afresh on
// every call (a manager may first appear in a later scene, or be gone). With
// no manager the queries answer false and the other calls do nothing, so a
// scene or a test without ads needs nothing set up; tests that want to steer
// the ads put their own in place with engine::ScopedService<AdsService>.
class AdsService {
 public:
  static std::unique_ptr<AdsService> makeDefault();
  virtual ~AdsService() = default;

  // Whether an ads manager is there at all: callers skip their advertising step when not.
  virtual bool present() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitialAds() = 0;
  virtual bool IsRewardedAvailable() = 0;
  virtual void ShowRewardedVideos() = 0;
  // `handler` runs on each completed rewarded video (the manager's
  // onRewardedVideoAdCompletedEvent) until unsubscribed or until `owner` is
  // destroyed. One per owner: subscribing again replaces it.
  virtual void subscribeRewarded(engine::Component& owner, std::function<void()> handler) = 0;
  virtual void unsubscribeRewarded(engine::Component& owner) = 0;
};
