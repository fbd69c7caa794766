#include "game/contest/contest_ads.h"

namespace contest_ads {
namespace {

// Until the ads manager is part of the game, no manager is ever present.
class GamePort final : public Port {
 public:
  bool present() override { return false; }
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitialAds() override {}
  bool IsRewardedAvailable() override { return false; }
  void ShowRewardedVideos() override {}
  void subscribeRewarded(engine::Component&, std::function<void()>) override {}
  void unsubscribeRewarded(engine::Component&) override {}
};

Port* testPort = nullptr;

}  // namespace

Port& port() {
  static GamePort game;
  return testPort ? *testPort : game;
}

void setPortForTesting(Port* p) { testPort = p; }

}  // namespace contest_ads
