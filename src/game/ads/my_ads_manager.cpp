/*
 * Runs the game's advertising over two networks, the direct one tried first and the mediation one
 * as fallback, and pays out rewarded videos. start() lays the ground: it fixes the main-loop
 * queue, applies the configuration, connects the handlers and then initialises both networks.
 * Network reports are posted to the main loop, where they change the availability flags, retry
 * counters and audio holds. A full-screen show on the usual path silences the sound, its close or
 * failure restores it and leads to the next load, and an earned reward reaches GiveReward() after
 * a short delay.
 */
#include "game/ads/my_ads_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/services/config.h"

// Static, so listeners can be added without a manager at hand, as AdsService::subscribeRewarded
// does. GiveReward() fires it.
engine::Event<> MyAdsManager::onRewardedVideoAdCompletedEvent;

// --- access and creation ---

MyAdsManager* MyAdsManager::Instance() {
  // The registered manager is the quick answer. The search below is for a caller that asks before
  // any manager has been claimed, for example ahead of its awake().
  if (MyAdsManager* m = engine::Service<MyAdsManager>::Instance()) return m;
  // Without a current engine there is no scene to search, so the answer is null before
  // Engine::current() is reached.
  if (!engine::Engine::hasCurrent()) return nullptr;
  MyAdsManager* found = engine::Engine::current().findObjectOfType<MyAdsManager>();
  if (!found) return nullptr;
  claimService(*found);  // none is registered: this one is, and survives scene loads
  return found;
}

// A later scene's copy removes its own object: the first manager, its ads and counters stay.
void MyAdsManager::awake() { claimService(*this); }

// The start-up sequence, once, on the registered manager.
void MyAdsManager::start() {
  // Should the start() of a duplicate still run, this keeps it from connecting handlers and
  // initialising both networks a second time.
  if (engine::Service<MyAdsManager>::Instance() != this) return;
  // This comes first because onMainLoop() and notifier() copy the pointer into the callbacks they
  // build. A callback built earlier would keep the old value, whatever is assigned here later.
  mainLoop_ = &engine::Engine::current().mainLoop();
  // Has to precede both initialisations: the key revealed below and the simulators' settings are
  // put in place here.
  ApplyConfigOverrides();
  ConnectNotifications();
  // Done before the networks start, since the requests read the ad unit ids when they create or
  // load an ad.
  if (adsType == AdsType::TestAds) ApplyTestAdUnitIds();

  engine::MediationAdsSdk& mediation = engine::mediationAds();
  // Connected before initializeSdk(), so that a quick answer is not missed. The lambda drops the
  // SDK configuration, which the handler does not take.
  mediation.onSdkInitialized.connect(
      [f = onMainLoop(&MyAdsManager::OnMediationSdkInitialized)](const engine::MediationSdkConfiguration&) { f(); });
  mediation.setSdkKey(MediationSdkKey.reveal());
  mediation.setUserId("USER_ID");
  mediation.initializeSdk({});

  engine::DirectAdsSdk& direct = engine::directAds();
  direct.setAppPauseOnFullScreenAds(true);
  // Built before initialize(), because HandleInitCompleteAction() calls it from the network's
  // thread and may do so at once.
  queueInitialisedStep_ = onMainLoop(&MyAdsManager::OnDirectInitialized);
  direct.initialize([this](const engine::DirectInitStatus& status) { HandleInitCompleteAction(status); });
}

void MyAdsManager::ApplyConfigOverrides() {
  const engine::Config& config = engine::config();
  // The key is configuration, never a built-in value.
  if (const nlohmann::json* key = config.find("ads.mediationSdkKey")) {
    // A missing key, or one that is not a text, leaves MediationSdkKey at the value it already
    // had.
    if (key->is_string()) MediationSdkKey = engine::SecretText(key->get<std::string>());
    else engine::log("Config ads.mediationSdkKey ignored: it must be a text.");
  }
  directSimulation.applyConfig(config, "ads.direct");
  mediationSimulation.applyConfig(config, "ads.mediation");
  // A null pointer means there is no simulator to tune, and the settings read above then go
  // unused. The same holds for the mediation network on the next line.
  if (auto* sim = engine::simulatedDirectAds()) sim->core().setSettings(directSimulation);
  if (auto* sim = engine::simulatedMediationAds()) sim->core().setSettings(mediationSimulation);
}

// The direct network supplies its own test ids, while the mediation ids become placeholder
// constants. Both overwrite the configured values in this object, and nothing here puts them back.
void MyAdsManager::ApplyTestAdUnitIds() {
  engine::DirectAdsSdk& direct = engine::directAds();
  DirectBannerId = direct.testBannerId();
  DirectInterstitialID = direct.testInterstitialId();
  DirectRVId = direct.testRewardedId();
  // DirectAppOpenId stays as configured.
  BannerAdUnitId = kBannerPlaceholder;
  InterstitialAdUnitId = kInterstitialPlaceholder;
  RewardedAdUnitId = kRewardedPlaceholder;
  RewardedInterstitialAdUnitId = kRewardedInterstitialPlaceholder;
  MRecAdUnitId = kMRecPlaceholder;
}

// Ties the seven direct-network notifications to the manager's handlers from one table. A network
// callback made by notifier() posts the event, the event fires on the main loop, and the row's
// handler updates the manager's state. A new notification needs a row here, or it fires without
// reaching a handler of the manager.
void MyAdsManager::ConnectNotifications() {
  struct Row {
    engine::Event<> MyAdsManager::*notification;
    void (MyAdsManager::*handler)();
    const char* key;
    std::vector<engine::ButtonBinding> MyAdsManager::*sceneListeners;
  };
  const Row rows[] = {
      {&MyAdsManager::OnBannerAdLoadEvent, &MyAdsManager::OnDirectBannerAdLoaded, "OnDirectBannerAdLoaded",
       &MyAdsManager::OnBannerAdLoadEventListeners},
      {&MyAdsManager::OnBannerAdFailToLoadEvent, &MyAdsManager::OnDirectBannerAdFailToLoad,
       "OnDirectBannerAdFailToLoad", &MyAdsManager::OnBannerAdFailToLoadEventListeners},
      {&MyAdsManager::OnDirectInterstitialLoadedEvent, &MyAdsManager::OnInterstitialLoaded, "OnInterstitialLoaded",
       &MyAdsManager::OnDirectInterstitialLoadedEventListeners},
      {&MyAdsManager::OnDirectInterstitialClosedEvent, &MyAdsManager::OnInterstitialClosed, "OnInterstitialClosed",
       &MyAdsManager::OnDirectInterstitialClosedEventListeners},
      {&MyAdsManager::OnRewardedLoadedEvent, &MyAdsManager::OnRewardedLoaded, "OnRewardedLoaded",
       &MyAdsManager::OnRewardedLoadedEventListeners},
      {&MyAdsManager::OnUserEarnedRewardEvent, &MyAdsManager::OnRewardEarned, "OnRewardEarned",
       &MyAdsManager::OnUserEarnedRewardEventListeners},
      {&MyAdsManager::OnRewardedClosedEvent, &MyAdsManager::OnRewardClosed, "OnRewardClosed",
       &MyAdsManager::OnRewardedClosedEventListeners}};
  for (const Row& r : rows) {
    engine::Event<>& event = this->*r.notification;
    // The key makes a repeated add replace this handler instead of doubling it. Capturing the bare
    // `this` fits because the event is a member of the same manager and goes away with it.
    event.add(*this, r.key, [this, handler = r.handler] { (this->*handler)(); });
    // The scene's listeners are added beside the handler, not in its place. The list is copied
    // into the callback, so a later change to the setting is not picked up.
    if (const std::vector<engine::ButtonBinding>& bound = this->*r.sceneListeners; !bound.empty())
      event.add(*this, [this, bound] { engine::invokeBindings(bound, object()); });
  }
}

// --- the main-loop hand-over ---

// The Ref is made here, on the main thread; the network's thread only copies
// it into the posted work, which the queue drops if this manager is gone.
template <class... A>
std::function<void(A...)> MyAdsManager::onMainLoop(void (MyAdsManager::*handler)(const A&...)) {
  // The handlers take references, but the returned callback takes its arguments by value and
  // copies them into the posted work: the network's own objects may be gone by the time the main
  // loop runs it.
  engine::Ref<MyAdsManager> self(this);
  engine::MainLoopQueue* queue = mainLoop_;
  return [self, queue, handler](A... args) {
    queue->post(self, [handler, args...](MyAdsManager& m) { (m.*handler)(args...); });
  };
}

// The form without arguments also serves reports whose argument is of no interest: the caller
// wraps the result in a lambda that drops it, as start() does.
std::function<void()> MyAdsManager::onMainLoop(void (MyAdsManager::*handler)()) {
  engine::Ref<MyAdsManager> self(this);
  engine::MainLoopQueue* queue = mainLoop_;
  return [self, queue, handler] { queue->post(self, [handler](MyAdsManager& m) { (m.*handler)(); }); };
}

// Posts the firing of an event where onMainLoop() posts a handler call. The manager's handler and
// the scene's listeners, both added in ConnectNotifications(), therefore run on the main loop.
std::function<void()> MyAdsManager::notifier(engine::Event<> MyAdsManager::*notification) {
  engine::Ref<MyAdsManager> self(this);
  engine::MainLoopQueue* queue = mainLoop_;
  return [self, queue, notification] {
    queue->post(self, [notification](MyAdsManager& m) { (m.*notification)(); });
  };
}

void MyAdsManager::debugLog(const std::string& line) const {
  if (isDebugLog) engine::log(line);
}

// --- gameplay interface ---

bool MyAdsManager::IsInterstitialAvailable() {
  // The flag is raised by OnInterstitialLoaded() and lowered by a close or a new request, so the
  // direct network is not asked here. The mediation network keeps no such flag in this class and
  // is queried instead.
  if (isDirectInterstitialAvailable) return true;
  return engine::mediationAds().isAdReady(engine::MediationFormat::Interstitial, InterstitialAdUnitId);
}

void MyAdsManager::ShowInterstitialAds() {
  // The direct interstitial asked for before is still up (two pacing points
  // ran out together): it cannot show twice, its failure would bring the
  // sound back, and a fresh request would destroy it with its close report.
  if (audioHolds_.contains(FullScreenShow::DirectInterstitial)) return;
  // The flag alone is not enough: OnInterstitialLoaded() is also a registered operation and can
  // raise it when no ad object has been made.
  if (interstitialAd && isDirectInterstitialAvailable) {
    // The hold must be in place before show(), so that a close or a failure finds something to
    // lift and a second call is turned away by the check above.
    SilenceAudio(FullScreenShow::DirectInterstitial);
    interstitialAd->show();
    return;
  }
  // With no direct ad ready, the mediation network shows one if it can, and the direct network is
  // asked afresh so that it may serve the next call. If neither has an ad, nothing is shown and
  // the sound stays as it is.
  ShowMediationInterstitial();
  RequestInterstitialAds();
}

bool MyAdsManager::IsRewardedAvailable() {
  if (isDirectRewardedAvailable) return true;
  return engine::mediationAds().isAdReady(engine::MediationFormat::Rewarded, RewardedAdUnitId);
}

void MyAdsManager::ShowRewardedVideos() {
  // As for the interstitial: its failure to show would bring the sound back.
  if (audioHolds_.contains(FullScreenShow::DirectRewarded)) return;
  if (rewardedAd && isDirectRewardedAvailable) {
    SilenceAudio(FullScreenShow::DirectRewarded);
    // Opens the show that OnRewardEarned() will later pay for, so it has to come before the ad can
    // report anything.
    directShows_.shown();
    rewardedAd->show();
    return;
  }
  ShowMediationRewarded();
  RequestRewardedAd();
}

void MyAdsManager::ShowRewardedVideos(actionRewardedCompleted actionToCall) {
  if (audioHolds_.contains(FullScreenShow::DirectRewarded)) return;
  if (rewardedAd && isDirectRewardedAvailable) {
    // Kept until GiveReward() runs and clears it. It replaces an action still pending from an
    // earlier show.
    rewardedAction = std::move(actionToCall);
    SilenceAudio(FullScreenShow::DirectRewarded);
    directShows_.shown();
    rewardedAd->show();
    return;
  }
  // Through the mediation network the action is not kept: its reward goes to
  // an action still pending from earlier, else to the event's listeners.
  ShowMediationRewarded();
  RequestRewardedAd();
}

void MyAdsManager::ShowBanner() {
  // HideBanner() chooses between the networks by this same test. Keep the two alike, so that a
  // hide reaches the banner a show has put up.
  if (bannerView && isDirectBannerLoaded) {
    bannerView->show();
    return;
  }
  ShowMediationBanner();
}

void MyAdsManager::HideBanner() {
  if (bannerView && isDirectBannerLoaded) {
    bannerView->hide();
    return;
  }
  HideMediationBanner();
}

// The listeners are the active contest mode's OnRewardedVideoComplete,
// subscribed through AdsService::subscribeRewarded.
void MyAdsManager::GiveReward() {
  // Counts the payment even when neither an action nor a listener is there to receive it.
  ++rewardsPaid;
  if (rewardedAction) {
    // One receiver per reward: with an action pending, the event is not fired. The action is
    // copied first so that the callable stays alive if running it replaces rewardedAction.
    actionRewardedCompleted action = rewardedAction;
    action();
  } else if (onRewardedVideoAdCompletedEvent.listenerCount() > 0) {
    onRewardedVideoAdCompletedEvent.fire();
  }
  // Makes an action good for one reward. The next reward goes to the event's listeners unless a
  // later show brings an action of its own.
  rewardedAction = nullptr;
}

// --- audio policy ---

void MyAdsManager::SilenceAudio(FullScreenShow show) {
  // Holds are kept by kind of show. With DirectRewarded and MediationInterstitial both held,
  // closing the interstitial leaves one entry and the game stays silent; closing the video empties
  // the set, and RestoreAudio() goes on to bring the sound back.
  audioHolds_.insert(show);
  // Held in the manager's name as well, so a dialog's pause and ours never
  // lift each other.
  engine::Engine::current().holdPause(*this, engine::PauseWhat{.gameTime = false, .audio = true});
  engine::audio().setPaused(true);
  engine::audio().setMasterVolume(0);
}

bool MyAdsManager::globalAudioPaused() const { return engine::audio().paused(); }
float MyAdsManager::globalVolume() const { return engine::audio().masterVolume(); }

void MyAdsManager::RestoreAudio(FullScreenShow show) {
  // Erasing a kind that is not held changes nothing, so more than one report of the same show may
  // come here.
  audioHolds_.erase(show);
  // Another full-screen ad is still up (an interstitial asked for under a
  // rewarded video, say): its own close brings the sound back.
  if (!audioHolds_.empty()) return;
  // Undoes the three steps of SilenceAudio(). The volume goes to full, 1, and not to a remembered
  // level.
  engine::Engine::current().releasePause(*this);
  engine::audio().setPaused(false);
  engine::audio().setMasterVolume(1);
}

// --- direct network ---

void MyAdsManager::HandleInitCompleteAction(const engine::DirectInitStatus&) {
  // Called on the network's thread: no work here, only the hand-over
  // (made on the main thread before the initialisation started).
  queueInitialisedStep_();
}

void MyAdsManager::OnDirectInitialized() {
  // Raised first, because the three requests below return at once while it is false.
  isDirectInitialized = true;
  RequestInterstitialAds();
  InitializeRewardedAd();
  RequestBannerView();
}

engine::DirectAdRequest MyAdsManager::CreateAdRequest() {
  engine::DirectAdRequest request;
  // In test mode the request carries the test keyword. Otherwise it goes out with no keyword
  // added.
  if (adsType == AdsType::TestAds) request.keywords.push_back(testKeyword);
  return request;
}

void MyAdsManager::RequestBannerView() {
  if (!isDirectInitialized) return;
  // The old view is destroyed before its pointer is overwritten, since afterwards there would be
  // no way to reach it from here.
  if (bannerView) bannerView->destroy();
  bannerView = engine::directAds().createBannerView(DirectBannerId, engine::DirectAdSize::banner(), DirectBannerPosition);
  // Both outcomes are connected before loadAd(), so an early answer is heard. They lead to
  // OnDirectBannerAdLoaded() and OnDirectBannerAdFailToLoad(), and the latter calls back here for
  // its retries.
  bannerView->onBannerAdLoaded.connect(notifier(&MyAdsManager::OnBannerAdLoadEvent));
  bannerView->onBannerAdLoadFailed.connect(
      [f = notifier(&MyAdsManager::OnBannerAdFailToLoadEvent)](const engine::DirectAdError&) { f(); });
  bannerView->loadAd(CreateAdRequest());
}

void MyAdsManager::DestroyBannerAd() {
  if (bannerView) bannerView->destroy();
}

void MyAdsManager::RequestInterstitialAds() {
  // Calls that come before the direct network is up are dropped, not queued. OnDirectInitialized()
  // makes the first request itself.
  if (!isDirectInitialized) return;
  // Lowered before the old ad is destroyed, so that a show cannot pick an ad that is gone or not
  // yet loaded.
  isDirectInterstitialAvailable = false;
  if (interstitialAd) interstitialAd->destroy();
  // A new object is made per request and its handlers are connected anew. The rewarded ad works
  // differently: one object is kept and loaded again.
  interstitialAd = engine::directAds().createInterstitialAd(DirectInterstitialID);
  interstitialAd->onAdLoaded.connect(notifier(&MyAdsManager::OnDirectInterstitialLoadedEvent));
  interstitialAd->onAdFullScreenContentClosed.connect(notifier(&MyAdsManager::OnDirectInterstitialClosedEvent));
  // Not one of the seven either: without it one failed load would leave the
  // direct network out of interstitials until a show fell through.
  interstitialAd->onAdFailedToLoad.connect(onMainLoop(&MyAdsManager::OnInterstitialFailedToLoad));
  // Not one of the seven: without it a failed display would leave the game silent.
  interstitialAd->onAdFullScreenContentFailed.connect(
      [f = onMainLoop(&MyAdsManager::OnInterstitialClosed)](const engine::DirectAdError&) { f(); });
  interstitialAd->loadAd(CreateAdRequest());
}

void MyAdsManager::InitializeRewardedAd() {
  if (!isDirectInitialized) return;
  isDirectRewardedAvailable = false;
  if (rewardedAd) rewardedAd->destroy();
  // The handlers are connected here and not in RequestRewardedAd(), which loads the same object
  // again. Connecting them per load would make one report arrive several times.
  rewardedAd = engine::directAds().createRewardedAd(DirectRVId);
  rewardedAd->onAdLoaded.connect(notifier(&MyAdsManager::OnRewardedLoadedEvent));
  rewardedAd->onAdFullScreenContentClosed.connect(notifier(&MyAdsManager::OnRewardedClosedEvent));
  // A reward, on the network's thread: posted to the main loop, where it fires
  // OnUserEarnedRewardEvent, whose handler is OnRewardEarned (ConnectNotifications).
  rewardedAd->onUserEarnedReward.connect(
      [f = notifier(&MyAdsManager::OnUserEarnedRewardEvent)](const engine::DirectReward&) { f(); });
  // As for the interstitial: a failed display restores the sound and reloads.
  rewardedAd->onAdFullScreenContentFailed.connect(
      [f = onMainLoop(&MyAdsManager::OnRewardClosed)](const engine::DirectAdError&) { f(); });
  rewardedAd->onAdFailedToLoad.connect(onMainLoop(&MyAdsManager::OnRewardedFailedToLoad));
  RequestRewardedAd();
}

void MyAdsManager::RequestRewardedAd() {
  if (!isDirectInitialized) return;
  // Until OnRewardedLoaded() raises it again, IsRewardedAvailable() and the shows depend on the
  // mediation network.
  isDirectRewardedAvailable = false;
  if (rewardedAd) rewardedAd->loadAd(CreateAdRequest());
}

void MyAdsManager::LoadAppOpenAd() {
  engine::Ref<MyAdsManager> self(this);
  // As a registered operation this can be called before start() has set mainLoop_, so the queue is
  // then taken from the engine.
  engine::MainLoopQueue* queue = mainLoop_ ? mainLoop_ : &engine::Engine::current().mainLoop();
  engine::directAds().loadAppOpenAd(
      DirectAppOpenId, engine::DirectOrientation::Portrait, CreateAdRequest(),
      [self, queue](std::shared_ptr<engine::DirectAppOpenAd> ad, const engine::DirectAdError* error) {
        // The text is copied out now because the posted work runs later, when the error object may
        // no longer exist.
        std::string failure = error ? error->message : "";
        // No error but no ad either also counts as a failure, logged with an empty reason.
        const bool failed = error != nullptr || !ad;
        queue->post([self, ad = std::move(ad), failure, failed] {
          // This post names no receiver, unlike those made by onMainLoop(), so the work has to
          // check for itself that the manager still exists.
          MyAdsManager* m = self.get();
          if (!m) return;
          if (failed) {
            engine::log("Failed to load the ad. (reason: " + engine::escapeForLog(failure) + ")");
            return;
          }
          m->appOpenAd = ad;
          // Marked available, or the show operation could never run.
          m->isAppOpenAdAvailable = true;
        });
      });
}

void MyAdsManager::ShowAppOpenAdIfAvailable() {
  engine::log("<color=#ffc62b><b>Show app open enter. </b></color>");
  // Needs a loaded ad that is not already up. Otherwise the call ends with just the log line above
  // and does not start a load.
  if (!isAppOpenAdAvailable || isShowingAppOpenAd || !appOpenAd) return;
  // These connections belong to this one ad object. Dismissal and failure drop it and load
  // another, which gets its own handlers when it is shown.
  appOpenAd->onAdFullScreenContentOpened.connect(onMainLoop(&MyAdsManager::HandleAdDidPresentFullScreenContent));
  appOpenAd->onAdFullScreenContentClosed.connect(onMainLoop(&MyAdsManager::HandleAdDidDismissFullScreenContent));
  appOpenAd->onAdFullScreenContentFailed.connect(onMainLoop(&MyAdsManager::HandleAdFailedToPresentFullScreenContent));
  appOpenAd->onAdImpressionRecorded.connect(onMainLoop(&MyAdsManager::HandleAdDidRecordImpression));
  appOpenAd->onAdPaid.connect(onMainLoop(&MyAdsManager::HandlePaidEvent));
  engine::log("<color=#ffc62b><b>App Open Showed. </b></color>");
  appOpenAd->show();
}

void MyAdsManager::OnDirectBannerAdLoaded() { isDirectBannerLoaded = true; }

void MyAdsManager::OnDirectBannerAdFailToLoad() {
  // Lowered first, because ShowMediationBanner() returns at once while the direct banner counts as
  // loaded.
  isDirectBannerLoaded = false;
  ++bannerRetryCount;
  // The first two failures bring the count to 1 and 2 and ask again without a delay. The third
  // makes it 3 and turns to the mediation banner instead.
  if (bannerRetryCount > 2) {
    ShowMediationBanner();
    return;
  }
  RequestBannerView();
}

void MyAdsManager::OnInterstitialLoaded() {
  isDirectInterstitialAvailable = true;
  // Restarts the backoff, and also tells a RetryInterstitialAds() still waiting that it has
  // nothing left to do.
  directInterstitialRetryAttempt = 0;
}

void MyAdsManager::OnInterstitialFailedToLoad(const engine::DirectAdError& error) {
  RetryDirectLoad(directInterstitialRetryAttempt, "RetryInterstitialAds", "interstitial", error);
}

// Shared by the two direct full-screen formats. `failures` is the format's own counter, raised
// through the reference, and `retry` names the operation to run after the delay. A first failure
// takes the counter from 0 to 1, and the debug line then ends in "again in 2 s".
void MyAdsManager::RetryDirectLoad(std::int32_t& failures, const char* retry, const char* format,
                                   const engine::DirectAdError& error) {
  const double delay = ScheduleReload(failures, retry);
  debugLog(std::string("Direct ") + format + " failed to load with error code: " + std::to_string(error.code) +
           "; again in " + std::to_string(static_cast<int>(delay)) + " s");
}

void MyAdsManager::RetryInterstitialAds() {
  // A load since (a show's fall-through, a close) has already brought one:
  // a request now would throw it away, even while it is on the screen.
  if (directInterstitialRetryAttempt == 0 || isDirectInterstitialAvailable) return;
  RequestInterstitialAds();
}

void MyAdsManager::OnInterstitialClosed() {
  // Lowered here as well, since RequestInterstitialAds() returns before doing so when the direct
  // network is not initialised. This handler serves a failed display too, not just a close.
  isDirectInterstitialAvailable = false;
  RequestInterstitialAds();
  RestoreAudio(FullScreenShow::DirectInterstitial);
}

void MyAdsManager::OnRewardedLoaded() {
  isDirectRewardedAvailable = true;
  directRewardedRetryAttempt = 0;
}

void MyAdsManager::OnRewardedFailedToLoad(const engine::DirectAdError& error) {
  RetryDirectLoad(directRewardedRetryAttempt, "RetryRewardedAd", "rewarded ad", error);
}

void MyAdsManager::RetryRewardedAd() {
  // The same test as in RetryInterstitialAds(): a zero count or an available ad means a load has
  // succeeded since the failure, and another request would lower the flag of a usable ad.
  if (directRewardedRetryAttempt == 0 || isDirectRewardedAvailable) return;
  RequestRewardedAd();
}

void MyAdsManager::OnRewardEarned() {
  // A show opened by directShows_.shown() is paid once. A repeated report is refused here, before
  // any payment is scheduled.
  if (!directShows_.reward()) {
    engine::log("Rewarded ad: a reward reported again for the same show was not paid twice.");
    return;
  }
  // Runs GiveReward() half a second later by its registered name. A close in the meantime does not
  // cancel it, because the show was already settled above.
  invoke("GiveReward", 0.5f);
}

// Reached from a close through OnRewardedClosedEvent and from a failed display directly, as
// InitializeRewardedAd() connects them. Both end the show, plan the next load and release the
// sound.
void MyAdsManager::OnRewardClosed() {
  directShows_.ended();  // closed before its reward: this show pays nothing
  invoke("RequestRewardedAd", 1.0f);
  RestoreAudio(FullScreenShow::DirectRewarded);
}

void MyAdsManager::HandleAdDidPresentFullScreenContent() {
  engine::log("Displayed app open ad");
  isShowingAppOpenAd = true;
}

void MyAdsManager::HandleAdDidDismissFullScreenContent() {
  engine::log("Closed app open ad");
  // The used ad and its flags are cleared before the next load is asked for. The result of that
  // load, posted to the main loop, sets the pointer and the availability again.
  appOpenAd.reset();
  isAppOpenAdAvailable = false;
  isShowingAppOpenAd = false;
  LoadAppOpenAd();
}

void MyAdsManager::HandleAdFailedToPresentFullScreenContent(const engine::DirectAdError& error) {
  engine::log("Failed to present the ad (reason: " + engine::escapeForLog(error.message) + ")");
  // An ad that could not be presented is not tried again: it is dropped as after a dismissal, and
  // a new one is requested at once.
  appOpenAd.reset();
  isAppOpenAdAvailable = false;
  isShowingAppOpenAd = false;
  LoadAppOpenAd();
}

void MyAdsManager::HandleAdDidRecordImpression() { engine::log("Recorded ad impression"); }

void MyAdsManager::HandlePaidEvent(const engine::DirectAdValue& value) {
  engine::log("Received paid event. (currency: " + engine::escapeForLog(value.currencyCode) + ", value: " + std::to_string(value.value));
}

// --- mediation network ---

void MyAdsManager::OnMediationSdkInitialized() {
  engine::log("Mediation SDK initialized");
  // Each call connects its format's handlers before asking the SDK for anything. Rewarded
  // interstitials and MRecs are not set up here; their own Initialize operations have to be called
  // for that.
  InitializeMediationInterstitial();
  InitializeMediationRewarded();
  InitializeMediationBanner();
}

// Connects the handlers that are set and skips the null ones, so a format names just those it
// needs. The events belong to the format and not to a single ad, so one connection serves later
// loads as well. Running it again for the same format would connect the handlers again.
void MyAdsManager::connectMediationEvents(engine::MediationFormat format, const MediationHandlers& h) {
  auto& e = engine::mediationAds().events(format);
  if (h.loaded) e.loaded.connect(onMainLoop(h.loaded));
  if (h.loadFailed) e.loadFailed.connect(onMainLoop(h.loadFailed));
  if (h.displayFailed) e.displayFailed.connect(onMainLoop(h.displayFailed));
  if (h.displayed) e.displayed.connect(onMainLoop(h.displayed));
  if (h.clicked) e.clicked.connect(onMainLoop(h.clicked));
  if (h.hidden) e.hidden.connect(onMainLoop(h.hidden));
  if (h.receivedReward) e.receivedReward.connect(onMainLoop(h.receivedReward));
  if (h.revenuePaid) e.revenuePaid.connect(onMainLoop(h.revenuePaid));
}

void MyAdsManager::InitializeMediationBanner() {
  MediationHandlers h;
  h.loaded = &MyAdsManager::OnBannerAdLoadedEvent;
  h.loadFailed = &MyAdsManager::OnBannerAdFailedEvent;
  h.clicked = &MyAdsManager::OnBannerAdClickedEvent;
  h.revenuePaid = &MyAdsManager::OnBannerAdRevenuePaidEvent;
  connectMediationEvents(engine::MediationFormat::Banner, h);
  // Comes after the handlers are connected, so that any report the new banner causes finds them.
  engine::mediationAds().createBanner(BannerAdUnitId, mediationBannerPosition);
  engine::mediationAds().setBannerBackgroundColor(BannerAdUnitId, engine::Color{0, 0, 0, 255});
}

void MyAdsManager::ShowMediationBanner() {
  // A loaded direct banner takes precedence, and isBannerShowing keeps a repeated call from
  // reaching the SDK.
  if (isDirectBannerLoaded || isBannerShowing) return;
  isBannerShowing = true;
  engine::mediationAds().showBanner(BannerAdUnitId);
}

void MyAdsManager::HideMediationBanner() {
  if (isDirectBannerLoaded) return;
  if (!isBannerShowing) return;
  isBannerShowing = false;
  engine::mediationAds().hideBanner(BannerAdUnitId);
}

void MyAdsManager::InitializeMediationInterstitial() {
  MediationHandlers h;
  h.loaded = &MyAdsManager::OnInterstitialLoadedEvent;
  h.loadFailed = &MyAdsManager::OnInterstitialFailedEvent;
  h.displayFailed = &MyAdsManager::InterstitialFailedToDisplayEvent;
  h.hidden = &MyAdsManager::OnInterstitialDismissedEvent;
  h.revenuePaid = &MyAdsManager::OnInterstitialRevenuePaidEvent;
  connectMediationEvents(engine::MediationFormat::Interstitial, h);
  // Starts the first load. Later ones follow from a dismissal, a failed display or a delayed
  // retry.
  LoadMediationInterstitial();
}

void MyAdsManager::LoadMediationInterstitial() {
  engine::mediationAds().loadAd(engine::MediationFormat::Interstitial, InterstitialAdUnitId);
}

void MyAdsManager::ShowMediationInterstitial() {
  // Checked before the sound goes off: if no ad were shown, no dismissal or failure would come to
  // bring the sound back.
  if (!engine::mediationAds().isAdReady(engine::MediationFormat::Interstitial, InterstitialAdUnitId)) return;
  SilenceAudio(FullScreenShow::MediationInterstitial);
  engine::mediationAds().showAd(engine::MediationFormat::Interstitial, InterstitialAdUnitId);
}

void MyAdsManager::InitializeMediationRewarded() {
  // The handlers are listed by position and must follow the member order of MediationHandlers. The
  // displayed, clicked and dismissed handlers share one signature, so swapping them would still
  // compile and would connect them to the wrong events.
  connectMediationEvents(engine::MediationFormat::Rewarded,
                         {&MyAdsManager::OnRewardedAdLoadedEvent, &MyAdsManager::OnRewardedAdFailedEvent,
                          &MyAdsManager::OnRewardedAdFailedToDisplayEvent, &MyAdsManager::OnRewardedAdDisplayedEvent,
                          &MyAdsManager::OnRewardedAdClickedEvent, &MyAdsManager::OnRewardedAdDismissedEvent,
                          &MyAdsManager::OnRewardedAdReceivedRewardEvent, &MyAdsManager::OnRewardedAdRevenuePaidEvent});
  LoadMediationRewarded();
}

void MyAdsManager::LoadMediationRewarded() {
  engine::mediationAds().loadAd(engine::MediationFormat::Rewarded, RewardedAdUnitId);
}

bool MyAdsManager::IsMediationRewardedReady() {
  return engine::mediationAds().isAdReady(engine::MediationFormat::Rewarded, RewardedAdUnitId);
}

void MyAdsManager::ShowMediationRewarded() {
  if (!IsMediationRewardedReady()) return;
  SilenceAudio(FullScreenShow::MediationRewarded);
  // Opens the show its reward will be checked against. The mediation network has its own record,
  // apart from directShows_, so a reward from one network does not use up a show of the other.
  mediationShows_.shown();
  engine::mediationAds().showAd(engine::MediationFormat::Rewarded, RewardedAdUnitId);
}

void MyAdsManager::InitializeMediationRewardedInterstitial() {
  // Positional, in the same order as for the rewarded videos above. Here too a swap of handlers
  // with equal signatures would go unnoticed by the compiler.
  connectMediationEvents(
      engine::MediationFormat::RewardedInterstitial,
      {&MyAdsManager::OnRewardedInterstitialAdLoadedEvent, &MyAdsManager::OnRewardedInterstitialAdFailedEvent,
       &MyAdsManager::OnRewardedInterstitialAdFailedToDisplayEvent,
       &MyAdsManager::OnRewardedInterstitialAdDisplayedEvent, &MyAdsManager::OnRewardedInterstitialAdClickedEvent,
       &MyAdsManager::OnRewardedInterstitialAdDismissedEvent,
       &MyAdsManager::OnRewardedInterstitialAdReceivedRewardEvent,
       &MyAdsManager::OnRewardedInterstitialAdRevenuePaidEvent});
  LoadMediationRewardedInterstitial();
}

void MyAdsManager::LoadMediationRewardedInterstitial() {
  engine::mediationAds().loadAd(engine::MediationFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MyAdsManager::ShowRewardedInterstitialAd() {
  if (!engine::mediationAds().isAdReady(engine::MediationFormat::RewardedInterstitial, RewardedInterstitialAdUnitId))
    return;
  engine::mediationAds().showAd(engine::MediationFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MyAdsManager::InitializeMRecAds() {
  MediationHandlers h;
  h.loaded = &MyAdsManager::OnMRecAdLoadedEvent;
  h.loadFailed = &MyAdsManager::OnMRecAdFailedEvent;
  h.clicked = &MyAdsManager::OnMRecAdClickedEvent;
  h.revenuePaid = &MyAdsManager::OnMRecAdRevenuePaidEvent;
  connectMediationEvents(engine::MediationFormat::MRec, h);
  // Has to happen before ToggleMRecVisibility(), which refers to the MRec by the same id.
  engine::mediationAds().createMRec(MRecAdUnitId, engine::MediationBannerPosition::BottomCenter);
}

void MyAdsManager::ToggleMRecVisibility() {
  // isMRecShowing is the manager's own record. It is flipped on each call and not corrected by the
  // SDK's reports, whose handlers just write debug lines.
  if (isMRecShowing) engine::mediationAds().hideMRec(MRecAdUnitId);
  else engine::mediationAds().showMRec(MRecAdUnitId);
  isMRecShowing = !isMRecShowing;
}

double MyAdsManager::BackoffSeconds(std::int32_t failures) {
  // Doubles the wait with each failure up to a ceiling: 1 failure gives 2 seconds, 3 give 8, 6
  // give 64, and 7 or more stay at 64. The clamp also keeps the shift valid for a negative or very
  // large count.
  return static_cast<double>(1 << std::clamp(failures, 0, 6));
}

double MyAdsManager::ScheduleReload(std::int32_t& failures, const char* reload) {
  // Stops at the largest value, because one more increment would overflow a signed integer. The
  // count rises before the delay is worked out, so the first wait is 2 seconds and not 1.
  if (failures < std::numeric_limits<std::int32_t>::max()) ++failures;
  const double delay = BackoffSeconds(failures);
  // `reload` is looked up by name when the delay is over, so it must match an operation registered
  // in describe().
  invoke(reload, static_cast<float>(delay));
  return delay;
}

// Banner handlers.
void MyAdsManager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) { debugLog("Banner ad loaded"); }
void MyAdsManager::OnBannerAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
  // No reload is planned here, unlike in the load-failure handlers of the full-screen formats,
  // which go through ScheduleReload().
  debugLog("Banner ad failed to load with error code: " + engine::mediationErrorCodeName(errorInfo.code));
}
void MyAdsManager::OnBannerAdClickedEvent(const std::string&, const AdInfo&) { debugLog("Banner ad clicked"); }
void MyAdsManager::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  debugLog("Banner ad revenue paid");
}

// Interstitial handlers.
void MyAdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) { interstitialRetryAttempt = 0; }
void MyAdsManager::OnInterstitialFailedEvent(const std::string&, const ErrorInfo&) {
  // Each format has its own counter, so failures of one do not lengthen the waits of another. The
  // load handler above sets this one back to 0.
  ScheduleReload(interstitialRetryAttempt, "LoadMediationInterstitial");
}
void MyAdsManager::InterstitialFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo, const AdInfo&) {
  debugLog("Interstitial failed to display with error code: " + engine::mediationErrorCodeName(errorInfo.code));
  // Loads at once, with no backoff: it was the display that failed and not a load, so the retry
  // counter is left alone.
  LoadMediationInterstitial();
  RestoreAudio(FullScreenShow::MediationInterstitial);
}
void MyAdsManager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
  debugLog("Interstitial dismissed");
  LoadMediationInterstitial();
  // The dismissal is the normal end of the hold that ShowMediationInterstitial() took. The sound
  // returns unless another full-screen ad still has its own hold.
  RestoreAudio(FullScreenShow::MediationInterstitial);
}
void MyAdsManager::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo&) {
  debugLog("Interstitial revenue paid");
}

// Rewarded handlers.
void MyAdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}
void MyAdsManager::OnRewardedAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
  // Takes the wait from the count of failures since the last successful load: a third one in a row
  // makes rewardedRetryAttempt 3 and reloads after 8 seconds.
  ScheduleReload(rewardedRetryAttempt, "LoadMediationRewarded");
  debugLog("Rewarded ad failed to load with error code: " + engine::mediationErrorCodeName(errorInfo.code));
}
void MyAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo, const AdInfo&) {
  debugLog("Rewarded ad failed to display with error code: " + engine::mediationErrorCodeName(errorInfo.code));
  // Ends the show that ShowMediationRewarded() opened before its ad was displayed, so that it is
  // not left open for a later reward report.
  mediationShows_.ended();
  LoadMediationRewarded();
  RestoreAudio(FullScreenShow::MediationRewarded);
}
void MyAdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) { debugLog("Rewarded ad displayed"); }
void MyAdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) { debugLog("Rewarded ad clicked"); }
void MyAdsManager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded ad dismissed");
  mediationShows_.ended();  // closed before its reward: this show pays nothing
  // Waits a second before reloading, where a failed display above reloads at once. A reward
  // already accepted is paid by its own delayed call and does not depend on this one.
  invoke("LoadMediationRewarded", 1.0f);
  RestoreAudio(FullScreenShow::MediationRewarded);
}
void MyAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const Reward&, const AdInfo&) {
  debugLog("Rewarded ad received reward");
  // The same rule as in OnRewardEarned(): one payment per show, and a repeat is just logged.
  if (mediationShows_.reward()) {
    invoke("GiveReward", 0.5f);
  } else {
    engine::log("Rewarded ad: a reward reported again for the same show was not paid twice.");
  }
  // The sound comes back with the reward, even if the ad's dismissal has not been reported yet.
  // The dismissal then finds no hold of its own left to remove.
  RestoreAudio(FullScreenShow::MediationRewarded);
}
void MyAdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded ad revenue paid");
}

// Rewarded-interstitial handlers.
void MyAdsManager::OnRewardedInterstitialAdLoadedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded interstitial ad loaded");
  rewardedInterstitialRetryAttempt = 0;
}
void MyAdsManager::OnRewardedInterstitialAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
  // Plans the reload before logging, and does so whether or not debug lines are switched on.
  ScheduleReload(rewardedInterstitialRetryAttempt, "LoadMediationRewardedInterstitial");
  debugLog("Rewarded interstitial ad failed to load with error code: " +
           engine::mediationErrorCodeName(errorInfo.code));
}
void MyAdsManager::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&, const ErrorInfo& errorInfo,
                                                                const AdInfo&) {
  debugLog("Rewarded interstitial ad failed to display with error code: " +
           engine::mediationErrorCodeName(errorInfo.code));
  LoadMediationRewardedInterstitial();
}
void MyAdsManager::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded interstitial ad displayed");
}
void MyAdsManager::OnRewardedInterstitialAdClickedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded interstitial ad clicked");
}
void MyAdsManager::OnRewardedInterstitialAdDismissedEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded interstitial ad dismissed");
  // Reloads without a wait, where a dismissed rewarded video waits a second.
  LoadMediationRewardedInterstitial();
}
void MyAdsManager::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&, const Reward&, const AdInfo&) {
  debugLog("Rewarded interstitial ad received reward");
}
void MyAdsManager::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  debugLog("Rewarded interstitial ad revenue paid");
}

// MREC handlers.
void MyAdsManager::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) { debugLog("MRec ad loaded"); }
void MyAdsManager::OnMRecAdFailedEvent(const std::string&, const ErrorInfo& errorInfo) {
  debugLog("MRec ad failed to load with error code: " + engine::mediationErrorCodeName(errorInfo.code));
}
void MyAdsManager::OnMRecAdClickedEvent(const std::string&, const AdInfo&) { debugLog("MRec ad clicked"); }
void MyAdsManager::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) { debugLog("MRec ad revenue paid"); }

// --- registration ---

void MyAdsManager::describe(engine::TypeBuilder<MyAdsManager>& t) {
  // Settings are the values supplied from outside. The seven notification names stand for the
  // lists of scene listeners and not for the events themselves; ConnectNotifications() joins the
  // two during start().
  t.setting("adsType", &MyAdsManager::adsType)
      .setting("isDebugLog", &MyAdsManager::isDebugLog)
      .setting("DirectBannerPosition", &MyAdsManager::DirectBannerPosition)
      .setting("DirectBannerId", &MyAdsManager::DirectBannerId)
      .setting("DirectInterstitialID", &MyAdsManager::DirectInterstitialID)
      .setting("DirectRVId", &MyAdsManager::DirectRVId)
      .setting("DirectAppOpenId", &MyAdsManager::DirectAppOpenId)
      .setting("testKeyword", &MyAdsManager::testKeyword)
      .setting("OnBannerAdLoadEvent", &MyAdsManager::OnBannerAdLoadEventListeners)
      .setting("OnBannerAdFailToLoadEvent", &MyAdsManager::OnBannerAdFailToLoadEventListeners)
      .setting("OnDirectInterstitialLoadedEvent", &MyAdsManager::OnDirectInterstitialLoadedEventListeners)
      .setting("OnDirectInterstitialClosedEvent", &MyAdsManager::OnDirectInterstitialClosedEventListeners)
      .setting("OnRewardedLoadedEvent", &MyAdsManager::OnRewardedLoadedEventListeners)
      .setting("OnUserEarnedRewardEvent", &MyAdsManager::OnUserEarnedRewardEventListeners)
      .setting("OnRewardedClosedEvent", &MyAdsManager::OnRewardedClosedEventListeners)
      .setting("MediationSdkKey", &MyAdsManager::MediationSdkKey)
      .setting("mediationBannerPosition", &MyAdsManager::mediationBannerPosition)
      .setting("BannerAdUnitId", &MyAdsManager::BannerAdUnitId)
      .setting("InterstitialAdUnitId", &MyAdsManager::InterstitialAdUnitId)
      .setting("RewardedAdUnitId", &MyAdsManager::RewardedAdUnitId)
      .setting("RewardedInterstitialAdUnitId", &MyAdsManager::RewardedInterstitialAdUnitId)
      .setting("MRecAdUnitId", &MyAdsManager::MRecAdUnitId)
      .setting("directSimulation", &MyAdsManager::directSimulation)
      .setting("mediationSimulation", &MyAdsManager::mediationSimulation);
  // Fields expose the running state. The last two go through methods, so they give the engine's
  // audio state at the moment of reading and not a stored copy.
  t.field("isDirectInitialized", &MyAdsManager::isDirectInitialized)
      .field("isDirectBannerLoaded", &MyAdsManager::isDirectBannerLoaded)
      .field("isDirectInterstitialAvailable", &MyAdsManager::isDirectInterstitialAvailable)
      .field("isDirectRewardedAvailable", &MyAdsManager::isDirectRewardedAvailable)
      .field("isAppOpenAdAvailable", &MyAdsManager::isAppOpenAdAvailable)
      .field("isShowingAppOpenAd", &MyAdsManager::isShowingAppOpenAd)
      .field("bannerRetryCount", &MyAdsManager::bannerRetryCount)
      .field("directInterstitialRetryAttempt", &MyAdsManager::directInterstitialRetryAttempt)
      .field("directRewardedRetryAttempt", &MyAdsManager::directRewardedRetryAttempt)
      .field("isBannerShowing", &MyAdsManager::isBannerShowing)
      .field("isMRecShowing", &MyAdsManager::isMRecShowing)
      .field("interstitialRetryAttempt", &MyAdsManager::interstitialRetryAttempt)
      .field("rewardedRetryAttempt", &MyAdsManager::rewardedRetryAttempt)
      .field("rewardedInterstitialRetryAttempt", &MyAdsManager::rewardedInterstitialRetryAttempt)
      .field("rewardsPaid", &MyAdsManager::rewardsPaid)
      .field("globalAudioPaused", &MyAdsManager::globalAudioPaused)
      .field("globalVolume", &MyAdsManager::globalVolume);
  // Gameplay, the delayed calls' targets, the notifications' handlers and
  // the operations nothing in the game calls (reachable from the driver).
  t.operation("ShowInterstitialAds", &MyAdsManager::ShowInterstitialAds)
      .operation("ShowRewardedVideos", static_cast<void (MyAdsManager::*)()>(&MyAdsManager::ShowRewardedVideos))
      .operation("ShowBanner", &MyAdsManager::ShowBanner)
      .operation("HideBanner", &MyAdsManager::HideBanner)
      .operation("GiveReward", &MyAdsManager::GiveReward)
      .operation("RequestBannerView", &MyAdsManager::RequestBannerView)
      .operation("DestroyBannerAd", &MyAdsManager::DestroyBannerAd)
      .operation("InitializeRewardedAd", &MyAdsManager::InitializeRewardedAd)
      .operation("RequestRewardedAd", &MyAdsManager::RequestRewardedAd)
      .operation("LoadAppOpenAd", &MyAdsManager::LoadAppOpenAd)
      .operation("ShowAppOpenAdIfAvailable", &MyAdsManager::ShowAppOpenAdIfAvailable)
      .operation("OnDirectBannerAdLoaded", &MyAdsManager::OnDirectBannerAdLoaded)
      .operation("OnDirectBannerAdFailToLoad", &MyAdsManager::OnDirectBannerAdFailToLoad)
      .operation("OnInterstitialLoaded", &MyAdsManager::OnInterstitialLoaded)
      .operation("OnInterstitialClosed", &MyAdsManager::OnInterstitialClosed)
      .operation("OnRewardedLoaded", &MyAdsManager::OnRewardedLoaded)
      .operation("OnRewardEarned", &MyAdsManager::OnRewardEarned)
      .operation("OnRewardClosed", &MyAdsManager::OnRewardClosed)
      .operation("RetryInterstitialAds", &MyAdsManager::RetryInterstitialAds)
      .operation("RetryRewardedAd", &MyAdsManager::RetryRewardedAd)
      .operation("ShowMediationBanner", &MyAdsManager::ShowMediationBanner)
      .operation("HideMediationBanner", &MyAdsManager::HideMediationBanner)
      .operation("ShowMediationInterstitial", &MyAdsManager::ShowMediationInterstitial)
      .operation("LoadMediationInterstitial", &MyAdsManager::LoadMediationInterstitial)
      .operation("LoadMediationRewarded", &MyAdsManager::LoadMediationRewarded)
      .operation("ShowMediationRewarded", &MyAdsManager::ShowMediationRewarded)
      .operation("LoadMediationRewardedInterstitial", &MyAdsManager::LoadMediationRewardedInterstitial)
      .operation("InitializeMediationRewardedInterstitial", &MyAdsManager::InitializeMediationRewardedInterstitial)
      .operation("ShowRewardedInterstitialAd", &MyAdsManager::ShowRewardedInterstitialAd)
      .operation("InitializeMRecAds", &MyAdsManager::InitializeMRecAds)
      .operation("ToggleMRecVisibility", &MyAdsManager::ToggleMRecVisibility);
}

void registerAdsComponents() {
  engine::registerComponent<MyAdsManager>("MyAdsManager");
  engine::Config& config = engine::config();
  // The keys declared in this function are the ones ApplyConfigOverrides() reads, so their
  // spelling must agree in both places.
  config.declare("ads.mediationSdkKey", engine::ConfigType::String, "the mediation network's SDK key");
  // Each network's own formats, as its settings know them: the two do not offer the same ones.
  const std::pair<const char*, engine::SimulatedNetworkSettings> networks[] = {
      {"ads.direct", engine::SimulatedNetworkSettings::directDefaults()},
      {"ads.mediation", engine::SimulatedNetworkSettings::mediationDefaults()}};
  for (const auto& [key, defaults] : networks) {
    std::string formats;
    // Joins the format names for the help text. The separator goes in from the second name on, so
    // formats called a and b read as "a, b", and an empty list gives an empty text.
    for (const auto& [name, format] : defaults.formats) formats += (formats.empty() ? "" : ", ") + name;
    config.declare(key, engine::ConfigType::Object,
                   "the simulated network: initSeconds, and per format (" + formats +
                       ") fill, latency, errorCode, length");
  }
}
