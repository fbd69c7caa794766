/*
 * Passes the scenes' advertising calls on to whichever MyAdsManager answers at that moment,
 * holding no pointer to it between calls. Reward subscriptions go straight to the manager's static
 * event, so they need no manager to exist yet.
 */
#include "game/ads/ads_service.h"

#include "game/ads/my_ads_manager.h"

namespace {

// One handler per owner: subscribing again replaces it rather than adding a second.
constexpr const char* kRewardKey = "OnRewardedVideoComplete";

class ManagerAds final : public AdsService {
 public:
  // Asking can itself register a manager: Instance() claims one that it finds in the scene.
  bool present() override { return MyAdsManager::Instance() != nullptr; }
  bool IsInterstitialAvailable() override {
    MyAdsManager* ads = MyAdsManager::Instance();
    return ads && ads->IsInterstitialAvailable();
  }
  void ShowInterstitialAds() override {
    if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowInterstitialAds();
  }
  bool IsRewardedAvailable() override {
    MyAdsManager* ads = MyAdsManager::Instance();
    return ads && ads->IsRewardedAvailable();
  }
  void ShowRewardedVideos() override {
    if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowRewardedVideos();
  }
  void subscribeRewarded(engine::Component& owner, std::function<void()> handler) override {
    // The add here and the remove below must use the same owner and key, or the handler stays
    // subscribed.
    MyAdsManager::onRewardedVideoAdCompletedEvent.add(owner, kRewardKey, std::move(handler));
  }
  void unsubscribeRewarded(engine::Component& owner) override {
    MyAdsManager::onRewardedVideoAdCompletedEvent.remove(owner, kRewardKey);
  }
};

}  // namespace

std::unique_ptr<AdsService> AdsService::makeDefault() { return std::make_unique<ManagerAds>(); }
