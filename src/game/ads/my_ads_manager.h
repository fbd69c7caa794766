#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/singleton.h"
#include "platform/data/secret_text.h"
#include "platform/data/type_builder.h"
#include "platform/services/direct_ads_sdk.h"
#include "platform/services/mediation_ads_sdk.h"
#include "platform/sim/simulated_ads.h"
#include "platform/ui/button.h"

enum class AdsType { TestAds = 0, LiveAds = 1 };

template <>
struct engine::EnumNames<AdsType> {
  static constexpr const char* names[] = {"TestAds", "LiveAds"};
};
template <>
struct engine::EnumNames<engine::DirectAdPosition> {
  static constexpr const char* names[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};
template <>
struct engine::EnumNames<engine::MediationBannerPosition> {
  static constexpr const char* names[] = {"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                          "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
};

// The one component through which the game shows advertisements. It drives the
// direct network and the mediation network (both reached only through their
// SDK interfaces) and offers gameplay a small interface: is an interstitial or
// rewarded ad there, show one, learn when a rewarded ad has paid, banner on or
// off. The first manager registers itself and lives for the whole run; a
// later copy removes itself.
//
// Every SDK report arrives on the network's own thread and is moved onto the
// main loop before any handler below runs, in the order the network made it.
// Scenes reach the manager through the locator's AdsService (ads_service.h).
class MyAdsManager : public engine::Component, public engine::Service<MyAdsManager> {
 public:
  using actionRewardedCompleted = std::function<void()>;

  // The registered manager; when none is registered, the first one found on an
  // active object of the loaded scenes is registered (and kept across scene
  // loads). Null when there is none: callers skip their advertising step.
  static MyAdsManager* Instance();

  // Fired (through GiveReward) when a rewarded ad has paid out and no one-shot
  // action was waiting. Listeners are tied to their subscriber's lifetime.
  static engine::Event<> onRewardedVideoAdCompletedEvent;

  // --- gameplay interface (main loop) ---
  // A show asked for while the same direct ad is still up does nothing.
  bool IsInterstitialAvailable();
  void ShowInterstitialAds();
  bool IsRewardedAvailable();
  void ShowRewardedVideos();
  // Like ShowRewardedVideos(), but a reward from the direct network goes to
  // `actionToCall` instead of the event listeners.
  void ShowRewardedVideos(actionRewardedCompleted actionToCall);
  void ShowBanner();
  void HideBanner();
  // Delivers one reward; only ever run through a delayed call.
  void GiveReward();

  // --- configuration (scene settings) ---
  AdsType adsType = AdsType::TestAds;
  bool isDebugLog = false;

  // Direct network.
  engine::DirectAdPosition DirectBannerPosition = engine::DirectAdPosition::Top;
  std::string DirectBannerId;
  std::string DirectInterstitialID;
  std::string DirectRVId;
  std::string DirectAppOpenId;
  // The keyword every test-mode request carries.
  std::string testKeyword = "runway-test";
  // The seven notifications. Each is connected in code to its handler
  // (OnBannerAdLoadEvent to OnDirectBannerAdLoaded, ... OnRewardedClosedEvent
  // to OnRewardClosed) when the manager starts; code may add listeners of its
  // own, and a scene may add bindings (the settings of the same names), which
  // run after the handler.
  engine::Event<> OnBannerAdLoadEvent;
  engine::Event<> OnBannerAdFailToLoadEvent;
  engine::Event<> OnDirectInterstitialLoadedEvent;
  engine::Event<> OnDirectInterstitialClosedEvent;
  engine::Event<> OnRewardedLoadedEvent;
  engine::Event<> OnUserEarnedRewardEvent;
  engine::Event<> OnRewardedClosedEvent;
  // Their scene-configured extra listeners (settings named as the notifications).
  std::vector<engine::ButtonBinding> OnBannerAdLoadEventListeners;
  std::vector<engine::ButtonBinding> OnBannerAdFailToLoadEventListeners;
  std::vector<engine::ButtonBinding> OnDirectInterstitialLoadedEventListeners;
  std::vector<engine::ButtonBinding> OnDirectInterstitialClosedEventListeners;
  std::vector<engine::ButtonBinding> OnRewardedLoadedEventListeners;
  std::vector<engine::ButtonBinding> OnUserEarnedRewardEventListeners;
  std::vector<engine::ButtonBinding> OnRewardedClosedEventListeners;


  // Mediation network. The SDK key has no built-in value: it comes from the
  // scene or from --config ("ads.mediationSdkKey"); it is never logged,
  // dumped or saved.
  engine::SecretText MediationSdkKey;
  engine::MediationBannerPosition mediationBannerPosition = engine::MediationBannerPosition::TopCenter;
  std::string BannerAdUnitId = kBannerPlaceholder;
  std::string InterstitialAdUnitId = kInterstitialPlaceholder;
  std::string RewardedAdUnitId = kRewardedPlaceholder;
  std::string RewardedInterstitialAdUnitId = kRewardedInterstitialPlaceholder;
  std::string MRecAdUnitId = kMRecPlaceholder;

  // How our simulated networks behave (fill, latency, error code, ad length
  // per format); --config "ads.direct.*" / "ads.mediation.*" overrides.
  engine::SimulatedNetworkSettings directSimulation = engine::SimulatedNetworkSettings::directDefaults();
  engine::SimulatedNetworkSettings mediationSimulation = engine::SimulatedNetworkSettings::mediationDefaults();

  static constexpr const char* kBannerPlaceholder = "ENTER_BANNER_AD_UNIT_ID_HERE";
  static constexpr const char* kInterstitialPlaceholder = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  static constexpr const char* kRewardedPlaceholder = "ENTER_REWARD_AD_UNIT_ID_HERE";
  static constexpr const char* kRewardedInterstitialPlaceholder = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  static constexpr const char* kMRecPlaceholder = "ENTER_MREC_AD_UNIT_ID_HERE";

  // --- run-time state ---
  actionRewardedCompleted rewardedAction;
  // Direct network.
  std::unique_ptr<engine::DirectBannerView> bannerView;
  std::unique_ptr<engine::DirectInterstitialAd> interstitialAd;
  std::unique_ptr<engine::DirectRewardedAd> rewardedAd;
  std::shared_ptr<engine::DirectAppOpenAd> appOpenAd;
  bool isDirectInitialized = false;
  bool isDirectBannerLoaded = false;
  bool isDirectInterstitialAvailable = false;
  bool isDirectRewardedAvailable = false;
  bool isAppOpenAdAvailable = false;
  bool isShowingAppOpenAd = false;
  std::int32_t bannerRetryCount = 0;
  // Failed loads since the last successful one; each failure reloads after
  // the same back-off as the mediation network's.
  std::int32_t directInterstitialRetryAttempt = 0;
  std::int32_t directRewardedRetryAttempt = 0;
  // Mediation network.
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  std::int32_t interstitialRetryAttempt = 0;
  std::int32_t rewardedRetryAttempt = 0;
  std::int32_t rewardedInterstitialRetryAttempt = 0;
  // Rewards delivered so far (GiveReward runs), for tests and dumps.
  int rewardsPaid = 0;

  // --- direct network ---
  void RequestBannerView();
  void DestroyBannerAd();
  void InitializeRewardedAd();
  void RequestRewardedAd();
  void LoadAppOpenAd();
  void ShowAppOpenAdIfAvailable();
  // Handlers of the seven notifications.
  void OnDirectBannerAdLoaded();
  void OnDirectBannerAdFailToLoad();
  void OnInterstitialLoaded();
  void OnInterstitialClosed();
  void OnRewardedLoaded();
  void OnRewardEarned();
  void OnRewardClosed();
  // Failed loads of the interstitial and the rewarded ad, and the reloads
  // their back-off schedules (which do nothing once an ad has loaded).
  void OnInterstitialFailedToLoad(const engine::DirectAdError& error);
  void OnRewardedFailedToLoad(const engine::DirectAdError& error);
  void RetryInterstitialAds();
  void RetryRewardedAd();
  // App-open handlers, connected just before the ad is shown.
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const engine::DirectAdError& error);
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const engine::DirectAdValue& value);

  // --- mediation network ---
  void ShowMediationBanner();
  void HideMediationBanner();
  void ShowMediationInterstitial();
  void LoadMediationRewarded();
  bool IsMediationRewardedReady();
  void ShowMediationRewarded();

  // What the audio policy has left the global audio at (dumps and scripts).
  bool globalAudioPaused() const;
  float globalVolume() const;

  // The full-screen shows that can hold the sound paused. Each holds it in
  // its own name, so the close of one (or a show that fails to display
  // because another is up) never brings the sound back under another.
  enum class FullScreenShow { DirectInterstitial, DirectRewarded, MediationInterstitial, MediationRewarded };
  // Silence: global pause on, then output volume 0. Restore, once no show
  // holds the sound any more: pause off, then 1.
  void SilenceAudio(FullScreenShow show);
  void RestoreAudio(FullScreenShow show);

  // The delay before the next load after `failures` failed loads in a row.
  static double BackoffSeconds(std::int32_t failures);

  static void describe(engine::TypeBuilder<MyAdsManager>& t);

 protected:
  void awake() override;
  void start() override;

 private:
  friend struct MyAdsManagerTestAccess;

  // Start-up and mediation initialisation.
  void ApplyTestAdUnitIds();
  void ApplyConfigOverrides();
  void HandleInitCompleteAction(const engine::DirectInitStatus& initstatus);
  void OnDirectInitialized();
  engine::DirectAdRequest CreateAdRequest();
  void RequestInterstitialAds();
  void OnMediationSdkInitialized();

  void InitializeMediationBanner();
  void InitializeMediationInterstitial();
  void LoadMediationInterstitial();
  void InitializeMediationRewarded();
  void InitializeMediationRewardedInterstitial();
  void LoadMediationRewardedInterstitial();
  void ShowRewardedInterstitialAd();
  void InitializeMRecAds();
  void ToggleMRecVisibility();

  // Mediation handlers, named after the network's events they serve.
  using AdInfo = engine::MediationAdInfo;
  using ErrorInfo = engine::MediationErrorInfo;
  using Reward = engine::MediationReward;
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                        const AdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                        const AdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Reward& reward, const AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                                    const AdInfo& adInfo);
  void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedInterstitialAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId, const Reward& reward,
                                                   const AdInfo& adInfo);
  void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  void debugLog(const std::string& line) const;
  // One more failed load of a full-screen format: counts it and schedules
  // the operation `reload` after the back-off. Returns the delay.
  double ScheduleReload(std::int32_t& failures, const char* reload);
  // The same for a direct format, with a line under isDebugLog.
  void RetryDirectLoad(std::int32_t& failures, const char* retry, const char* format,
                       const engine::DirectAdError& error);
  // Wraps a handler so that the network's report (on its thread) runs it on
  // the main loop, and not at all once this manager is gone.
  template <class... A>
  std::function<void(A...)> onMainLoop(void (MyAdsManager::*handler)(const A&...));
  std::function<void()> onMainLoop(void (MyAdsManager::*handler)());
  // A report that fires one of the seven notifications on the main loop.
  std::function<void()> notifier(engine::Event<> MyAdsManager::*notification);
  // Connects each notification to its handler, then to the scene's bindings.
  void ConnectNotifications();
  // The handlers of one mediation format, in the order of its events; absent ones stay unconnected.
  struct MediationHandlers {
    void (MyAdsManager::*loaded)(const std::string&, const AdInfo&) = nullptr;
    void (MyAdsManager::*loadFailed)(const std::string&, const ErrorInfo&) = nullptr;
    void (MyAdsManager::*displayFailed)(const std::string&, const ErrorInfo&, const AdInfo&) = nullptr;
    void (MyAdsManager::*displayed)(const std::string&, const AdInfo&) = nullptr;
    void (MyAdsManager::*clicked)(const std::string&, const AdInfo&) = nullptr;
    void (MyAdsManager::*hidden)(const std::string&, const AdInfo&) = nullptr;
    void (MyAdsManager::*receivedReward)(const std::string&, const Reward&, const AdInfo&) = nullptr;
    void (MyAdsManager::*revenuePaid)(const std::string&, const AdInfo&) = nullptr;
  };
  void connectMediationEvents(engine::MediationFormat format, const MediationHandlers& handlers);

  engine::MainLoopQueue* mainLoop_ = nullptr;
  std::function<void()> queueInitialisedStep_;
  // Rewarded shows asked for and not yet ended, oldest first, each with
  // whether its reward was paid. A network reports one show's reward and end
  // before the next show's, so the oldest is the one being reported: a repeated
  // reward for it pays nothing, while a show started before the last one's
  // reports arrived still gets its own.
  struct RewardedShows {
    std::deque<bool> paid;
    void shown() { paid.push_back(false); }
    bool reward() {
      if (paid.empty() || paid.front()) return false;
      paid.front() = true;
      return true;
    }
    void ended() {
      if (!paid.empty()) paid.pop_front();
    }
  };
  RewardedShows directShows_;
  RewardedShows mediationShows_;
  std::set<FullScreenShow> audioHolds_;
};

void registerAdsComponents();
