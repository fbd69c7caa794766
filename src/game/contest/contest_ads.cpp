#include "game/contest/contest_ads.h"

#include "game/ads/my_ads_manager.h"

namespace contest_ads {
namespace {

// One handler per mode: subscribing again replaces it rather than adding a second.
constexpr const char* kRewardKey = "OnRewardedVideoComplete";

// Forwards to the registered ads manager, asking for it afresh on every call:
// a manager may appear (first found in a later scene) or be gone.
class GamePort final : public Port {
 public:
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
    MyAdsManager::onRewardedVideoAdCompletedEvent.add(owner, kRewardKey, std::move(handler));
  }
  void unsubscribeRewarded(engine::Component& owner) override {
    MyAdsManager::onRewardedVideoAdCompletedEvent.remove(owner, kRewardKey);
  }
};

Port* testPort = nullptr;

}  // namespace

Port& port() {
  static GamePort game;
  return testPort ? *testPort : game;
}

void setPortForTesting(Port* p) { testPort = p; }

}  // namespace contest_ads
