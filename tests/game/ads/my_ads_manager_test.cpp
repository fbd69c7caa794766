// The ads manager on both simulated networks: which network serves, the
// fall-through requests, the banner hand-over, the back-off, reward routing
// and the creation step.

#include "game/ads/my_ads_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "ads_fixture.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/geometry.h"
#include "platform/ui/ui_system.h"

namespace {

using ads_test::AdsFixture;
using ads_test::RewardListener;

// The four cases cross the two fills. Direct wins whenever it has an ad, mediation serves only
// when direct came up empty, and with neither nothing shows and the sound is left alone.
TEST_F(AdsFixture, TheFirstChoiceWithAnAdServesTheInterstitialAndSilencesTheGame) {
  struct Case {
    float directFill, mediationFill;
    const char* shown;  // "" when neither network has one
  };
  for (const Case c : {Case{1, 1, "Direct Interstitial"}, Case{0, 1, "Mediation Interstitial"},
                       Case{1, 0, "Direct Interstitial"}, Case{0, 0, ""}}) {
    SCOPED_TRACE(std::string("direct fill ") + std::to_string(c.directFill) + ", mediation fill " +
                 std::to_string(c.mediationFill));
    freshNetworks();
    MyAdsManager& m = addManager();
    // The fills are written after addManager but before any frame runs, so the start-up loads made
    // during run(1) already use them.
    m.directSimulation.formats["interstitial"].fill = c.directFill;
    m.mediationSimulation.formats["interstitial"].fill = c.mediationFill;
    run(1);
    // Taken before the show, so the later comparison holds whichever value it had: true in the
    // first case, false in the third.
    const bool mediationReady = mediation->isAdReady(engine::MediationFormat::Interstitial, m.InterstitialAdUnitId);
    EXPECT_EQ(m.IsInterstitialAvailable(), c.directFill > 0 || c.mediationFill > 0);
    // Start-up has already made requests of its own. No frame runs between this count and the
    // next, so the difference is only what the show call asked for.
    const int before = directRequests("interstitial");
    m.ShowInterstitialAds();
    EXPECT_EQ(onScreen(), c.shown);
    EXPECT_EQ(silenced(), std::string(c.shown) != "") << "audio is silenced only for a real show";
    // A call that falls through asks the direct network for a fresh one all the same.
    EXPECT_EQ(directRequests("interstitial") - before, std::string(c.shown) == "Direct Interstitial" ? 0 : 1);
    if (std::string(c.shown) == "Direct Interstitial") {
      EXPECT_EQ(mediation->isAdReady(engine::MediationFormat::Interstitial, m.InterstitialAdUnitId), mediationReady)
          << "the mediation interstitial stays loaded for a later call";
    }
    run(2);  // the ad ends by itself, its close restores the sound
    EXPECT_EQ(onScreen(), "");
    EXPECT_TRUE(restored());
    // Each case gets a manager of its own. The frame after destroy lets the old one go before the
    // next pass builds another.
    engine.destroy(m.object());
    frames(1);
  }
}

TEST_F(AdsFixture, TheRewardedAdIsServedByTheDirectNetworkFirstAndFallsThroughToMediation) {
  for (const bool directFills : {true, false}) {
    SCOPED_TRACE(directFills ? "direct fills" : "direct does not fill");
    freshNetworks();
    // The mediation network keeps its normal fill in both passes, so the rewarded video is
    // available either way and only the serving network changes.
    MyAdsManager& m = addManager();
    m.directSimulation.formats["rewarded"].fill = directFills ? 1 : 0;
    run(1);
    ASSERT_TRUE(m.IsRewardedAvailable());
    const int before = directRequests("rewarded");
    m.ShowRewardedVideos();
    EXPECT_EQ(onScreen(), directFills ? "Direct Rewarded video" : "Mediation Rewarded video");
    EXPECT_TRUE(silenced());
    EXPECT_EQ(directRequests("rewarded") - before, directFills ? 0 : 1) << "a fall-through reloads the direct ad";
    // Three seconds cover the ad's length, its close and the half-second wait before the payment,
    // so exactly one reward has been counted by then.
    run(3);
    EXPECT_TRUE(restored());
    EXPECT_EQ(m.rewardsPaid, 1);
    engine.destroy(m.object());
    frames(1);
  }
}

TEST_F(AdsFixture, BeforeTheDirectNetworkIsReadyAnInterstitialFallsThroughAndRequestsNothing) {
  MyAdsManager& m = addManager();
  // An initialisation of 100 s cannot finish inside run(1), while the mediation network is up and
  // has its ad. The fall-through that would otherwise request a new direct ad must skip the
  // request here.
  m.directSimulation.initSeconds = 100;
  run(1);
  ASSERT_FALSE(m.isDirectInitialized);
  m.ShowInterstitialAds();
  EXPECT_EQ(onScreen(), "Mediation Interstitial");
  EXPECT_EQ(directRequests("interstitial"), 0);
}

TEST_F(AdsFixture, ThreeFailedBannerLoadsHandTheBannerToTheMediationNetwork) {
  MyAdsManager& m = addManager();
  // With no fill, the first request and both retries fail. Failures 1 and 2 each ask again at
  // once; failure 3 asks no more and shows the mediation banner, which gives 3 requests and a
  // count of 3.
  m.directSimulation.formats["banner"].fill = 0;
  run(2);
  EXPECT_EQ(directRequests("banner"), 3) << "the first request and two immediate retries, no fourth";
  EXPECT_EQ(m.bannerRetryCount, 3);
  EXPECT_TRUE(m.isBannerShowing);
  EXPECT_EQ(mediationCalls("showBanner " + m.BannerAdUnitId), 1);
  ASSERT_NE(engine::AdScreen::find(), nullptr);
  // One strip is visible in total: the mediation banner is up and the direct one, which never
  // loaded, adds none.
  EXPECT_EQ(engine::AdScreen::find()->visibleBanners(), 1u);
}

TEST_F(AdsFixture, ABannerTakesTheTapsThatLandOnIt) {
  // Lines left in the log by an earlier test could otherwise satisfy the click check at the end.
  engine::clearRecentLogLines();
  MyAdsManager& m = addManager();
  // The mediation handlers write their lines only under this flag, and the click is observed
  // through such a line.
  m.isDebugLog = true;
  m.directSimulation.formats["banner"].fill = 0;  // the mediation banner takes over
  run(2);
  ASSERT_TRUE(m.isBannerShowing);
  engine::Object* strip = nullptr;
  // The loop keeps the last active child of the ad screen. The size checks that follow confirm it
  // is the 320 by 50 dp banner strip and not some other child.
  for (std::size_t i = 0; i < engine::AdScreen::find()->object().childCount(); ++i)
    if (auto* o = engine::AdScreen::find()->object().child(i); o->activeInHierarchy()) strip = o;
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->size.x, 320 * engine::AdScreen::kCanvasUnitsPerDp);
  EXPECT_FLOAT_EQ(strip->size.y, 50 * engine::AdScreen::kCanvasUnitsPerDp);
  auto ui = engine::UiSystem::install(engine);
  const engine::Vec2 at = engine::screenCenterOf(*strip);
  // Press and release land on the same point with a frame between them, so the UI sees a tap and
  // not a drag. The extra frames let the click report reach the handler.
  ui->pointerDown(at);
  frames(1);
  ui->pointerUp(at);
  frames(3);
  EXPECT_TRUE(engine::logContains("Banner ad clicked"));
}

TEST_F(AdsFixture, BannerFailuresCountOverTheWholeRunEvenAfterALoad) {
  MyAdsManager& m = addManager();
  // No fill and a load time of 1 s. The slow load leaves a gap between a retry's request and its
  // answer, in which the test can change the fill.
  m.directSimulation.formats["banner"] = {0, 1, 3, 0};
  run(1.6);  // initialised at 0.1 s, the first failure at 1.1 s
  EXPECT_EQ(m.bannerRetryCount, 1);
  set(direct->core(), "banner", "fill", 1);
  // The retry asked for at 1.1 s answers at about 2.1 s, after the fill was switched on at 1.6 s,
  // so it loads. The run ends at 2.8 s.
  run(1.2);
  EXPECT_TRUE(m.isDirectBannerLoaded);
  // A load does not reset this counter, unlike the back-off counters of the full-screen formats.
  EXPECT_EQ(m.bannerRetryCount, 1);
  set(direct->core(), "banner", "fill", 0);
  // The count continues from 1, so two more failures are enough to reach the hand-over at 3. Each
  // pass of 1.2 s is long enough for a 1 s load to fail.
  for (int failures = 2; failures <= 3; ++failures) {
    m.RequestBannerView();
    run(1.2);
    EXPECT_EQ(m.bannerRetryCount, failures);
  }
  EXPECT_FALSE(m.isDirectBannerLoaded);
  EXPECT_NE(m.bannerView, nullptr) << "a direct banner view still exists";
  EXPECT_TRUE(m.isBannerShowing) << "the third failure in total hands over";
}

TEST_F(AdsFixture, TheMediationBannerStaysOutOfTheWayOfALoadedDirectBanner) {
  MyAdsManager& m = started();
  ASSERT_TRUE(m.isDirectBannerLoaded);
  // The loaded direct banner blocks this call, so it neither sets the flag nor reaches the
  // mediation network. The count of one at the end of the test relies on that too.
  m.ShowMediationBanner();
  EXPECT_FALSE(m.isBannerShowing);
  m.isBannerShowing = true;  // as if shown before the direct banner loaded
  m.HideMediationBanner();
  EXPECT_TRUE(m.isBannerShowing) << "hiding does nothing while the direct banner is loaded";
  m.isBannerShowing = false;
  // With the direct flag cleared by hand the first call shows the banner and sets isBannerShowing,
  // and the second call finds it set and does nothing.
  m.isDirectBannerLoaded = false;
  m.ShowMediationBanner();
  m.ShowMediationBanner();
  EXPECT_EQ(mediationCalls("showBanner " + m.BannerAdUnitId), 1) << "asked to show once";
}

TEST_F(AdsFixture, BackOffDelaysDoubleToSixtyFourSecondsAndASuccessResetsThem) {
  // The delay is 2 to the power of the failure count, with the exponent held at 6: 3 failures give
  // 8 s, 6 give 64 s, and 7 or 40 still give 64 s.
  for (const auto& [failures, seconds] :
       std::vector<std::pair<int, double>>{{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}})
    EXPECT_EQ(MyAdsManager::BackoffSeconds(failures), seconds) << failures << " failures";

  MyAdsManager& m = addManager();
  // Loads fail without any load time, so the gap between two loads is the back-off itself plus the
  // few frames it takes to report the failure.
  m.mediationSimulation.formats["interstitial"] = {0, 0, engine::mediation_error::kNoFill, 1};
  // When each load was asked for: a reload waits its back-off after the failure's report.
  std::vector<double> loads;
  // The call count is polled once a frame and each change is stamped with the clock. The seven
  // waits add up to 190 s, so the 400 s limit only ends the loop when reloads stop coming.
  int seen = 0;
  while (loads.size() < 8 && engine.clock().time < 400) {
    frames(1);
    if (int now = mediationCalls("load interstitial " + std::string(MyAdsManager::kInterstitialPlaceholder));
        now != seen) {
      seen = now;
      loads.push_back(engine.clock().time);
    }
  }
  ASSERT_EQ(loads.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Eight loads give seven gaps. The tolerance is three frames at 60 a second, because reports and
  // polling both happen on frame boundaries.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 3.0 / 60) << "reload " << i + 1;
  EXPECT_EQ(m.rewardedRetryAttempt, 0) << "the rewarded ad's counter is its own";

  set(mediation->core(), "interstitial", "fill", 1);
  // Loads directly by operation name instead of sitting out the reload still pending, which is up
  // to 64 s away and cannot interfere within these few frames.
  engine::callOperation(m, "LoadMediationInterstitial", {});
  frames(3);
  EXPECT_EQ(m.interstitialRetryAttempt, 0);
  set(mediation->core(), "interstitial", "fill", 0);
  engine::callOperation(m, "LoadMediationInterstitial", {});
  frames(3);
  // A count of 1 means BackoffSeconds(1), which is 2 s. Without the reset by the load above, the
  // delay would have stayed at 64 s.
  EXPECT_EQ(m.interstitialRetryAttempt, 1) << "the next failure waits 2 seconds again";
}

// The direct network's full-screen formats after a failed load: reloaded
// after the same back-off as the mediation network's, the back-off reset by a
// load that fills, and the next ad loaded after each show.
TEST_F(AdsFixture, AFailedDirectLoadComesBackAfterTheBackOffAndEachShowLoadsTheNext) {
  // Member pointers let both formats run through the same script, with the format name selecting
  // the settings and the request count.
  struct Case {
    const char* format;
    bool (MyAdsManager::*available)();
    void (MyAdsManager::*show)();
    const char* onScreen;
  };
  // ShowRewardedVideos also has an overload taking an action, so the cast is needed to pick the
  // one without arguments.
  for (const Case c : {Case{"interstitial", &MyAdsManager::IsInterstitialAvailable, &MyAdsManager::ShowInterstitialAds,
                            "Direct Interstitial"},
                       Case{"rewarded", &MyAdsManager::IsRewardedAvailable,
                            static_cast<void (MyAdsManager::*)()>(&MyAdsManager::ShowRewardedVideos),
                            "Direct Rewarded video"}}) {
    SCOPED_TRACE(c.format);
    freshNetworks();
    MyAdsManager& m = addManager();
    m.directSimulation.formats[c.format] = {0, 0, 3, 1};  // every load fails at once
    m.mediationSimulation.formats[c.format].fill = 0;     // only the direct network can serve
    // When each direct load of the format is asked for, from now on.
    auto nextRequests = [&](std::size_t n) {
      // Counting starts from the requests already made, so only new ones are stamped. When 400 s
      // pass first the result is shorter than n, which is why callers check its size before
      // indexing.
      std::vector<double> at;
      int seen = directRequests(c.format);
      const double until = engine.clock().time + 400;
      while (at.size() < n && engine.clock().time < until) {
        frames(1);
        if (const int now = directRequests(c.format); now != seen) {
          seen = now;
          at.push_back(engine.clock().time);
        }
      }
      return at;
    };
    // No frame has run since addManager, so the first of the eight is the start-up load and the
    // other seven are reloads.
    const std::vector<double> loads = nextRequests(8);
    ASSERT_EQ(loads.size(), 8u) << "a failed load is asked for again";
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 3.0 / 60) << "reload " << i + 1;
    EXPECT_FALSE((m.*c.available)());

    // The network fills again: the next reload brings an ad.
    set(direct->core(), c.format, "fill", 1);
    // The eighth failure left a reload 64 s away. The helper runs the clock until that request is
    // made, and the three frames after it let the load be reported.
    ASSERT_EQ(nextRequests(1).size(), 1u);
    frames(3);
    ASSERT_TRUE((m.*c.available)());

    // Shown and closed, the next one is asked for; it fails, and the first
    // failure after a success waits 2 s again.
    set(direct->core(), c.format, "fill", 0);
    (m.*c.show)();
    // The fill was already switched off, but the ad loaded earlier still shows; only the load that
    // follows the show is affected.
    EXPECT_EQ(onScreen(), c.onScreen);
    const std::vector<double> afterShow = nextRequests(1);
    ASSERT_EQ(afterShow.size(), 1u) << "the next one is loaded after the show";
    frames(3);  // its failure is reported
    set(direct->core(), c.format, "fill", 1);
    const std::vector<double> retry = nextRequests(1);
    ASSERT_EQ(retry.size(), 1u);
    // The wait is back to 2 s because the successful load cleared the counter. Had it kept
    // counting from the eight failures, this gap would be 64 s.
    EXPECT_NEAR(retry[0] - afterShow[0], 2, 3.0 / 60);
    frames(3);
    EXPECT_TRUE((m.*c.available)()) << "ready again after the back-off";
    engine.destroy(m.object());
    frames(1);
  }
}

// Two full-screen shows asked for at once (an interstitial requested under a
// rewarded video, or the reverse): the second cannot display, and its failure
// must not bring the sound back under the first.
TEST_F(AdsFixture, TheSoundStaysPausedUntilTheLastFullScreenAdCloses) {
  using Show = void (MyAdsManager::*)();
  const Show rewarded = static_cast<Show>(&MyAdsManager::ShowRewardedVideos);
  const Show interstitial = &MyAdsManager::ShowInterstitialAds;
  // The six cases cover both orders of the two formats on each network, and then the same format
  // twice on the direct one. The up field names the ad that must stay on screen throughout.
  struct Case {
    const char* name;
    Show first, second;
    bool directServes;
    const char* up;
  };
  for (const Case c :
       {Case{"interstitial under a direct rewarded video", rewarded, interstitial, true, "Direct Rewarded video"},
        Case{"rewarded video under a direct interstitial", interstitial, rewarded, true, "Direct Interstitial"},
        Case{"interstitial under a mediation rewarded video", rewarded, interstitial, false,
             "Mediation Rewarded video"},
        Case{"rewarded video under a mediation interstitial", interstitial, rewarded, false, "Mediation Interstitial"},
        Case{"a second interstitial under a direct one", interstitial, interstitial, true, "Direct Interstitial"},
        Case{"a second rewarded video under a direct one", rewarded, rewarded, true, "Direct Rewarded video"}}) {
    SCOPED_TRACE(c.name);
    freshNetworks();
    MyAdsManager& m = addManager();
    // Ads of 3 s are still up after run(1), when the second show has already failed. The following
    // run(3) reaches 4 s, leaving a second for the close and the delayed reward.
    for (auto& [name, f] : m.directSimulation.formats) f.length = 3;
    for (auto& [name, f] : m.mediationSimulation.formats) f.length = 3;
    if (!c.directServes) {
      m.directSimulation.formats["interstitial"].fill = 0;
      m.directSimulation.formats["rewarded"].fill = 0;
    }
    run(1);
    // Both formats must be ready beforehand; otherwise the second call would have no ad to try and
    // the case would prove nothing.
    ASSERT_TRUE(m.IsInterstitialAvailable() && m.IsRewardedAvailable());
    (m.*c.first)();
    ASSERT_EQ(onScreen(), c.up);
    (m.*c.second)();
    run(1);  // the second show's failure to display has been reported
    EXPECT_EQ(onScreen(), c.up);
    EXPECT_TRUE(silenced()) << "paused " << engine::audio().paused() << ", volume " << engine::audio().masterVolume();
    run(3);  // the first closes
    EXPECT_EQ(onScreen(), "");
    EXPECT_TRUE(restored());
    // Two rewarded shows in a row still pay once, and a rewarded video that could not display over
    // an interstitial pays nothing.
    EXPECT_EQ(m.rewardsPaid, c.first == rewarded ? 1 : 0) << "the first show's reward is paid";
    engine.destroy(m.object());
    frames(1);
  }
}

// Where a reward goes after ShowRewardedVideos(actionToCall).
TEST_F(AdsFixture, ARewardGoesToThePendingActionOrElseToTheListeners) {
  // Only a direct show stores the action it is given. A mediation show leaves rewardedAction as it
  // was, so its reward goes to an action still pending from before, or to the listeners when there
  // is none. In the third case this gives earlier 1, action 0 and listener 0.
  struct Case {
    const char* name;
    bool directServes;
    bool pendingFromEarlier;  // an earlier direct show closed without its reward
    int actionCalls, earlierActionCalls, listenerCalls;
  };
  for (const Case c : {Case{"direct: only the action", true, false, 1, 0, 0},
                       Case{"mediation: the action is not kept", false, false, 0, 0, 1},
                       Case{"mediation: an earlier pending action takes it", false, true, 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    freshNetworks();
    MyAdsManager& m = started();
    auto& listener = engine.sceneRoot().createChild("Mode")->addComponent<RewardListener>();
    // The actions capture these counters by reference. The manager that may hold them is destroyed
    // at the end of the pass, before the counters go out of scope.
    int action = 0, earlier = 0;
    if (c.pendingFromEarlier) {
      m.ShowRewardedVideos([&earlier] { ++earlier; });
      ASSERT_EQ(onScreen(), "Direct Rewarded video");
      engine::AdScreen::find()->close();  // early: no reward
      // Two seconds also cover the reload that comes one second after a close, so the next show
      // has an ad to serve.
      run(2);
      EXPECT_EQ(earlier, 0);
      EXPECT_TRUE(static_cast<bool>(m.rewardedAction)) << "the action stays pending";
    }
    if (!c.directServes) {
      set(direct->core(), "rewarded", "fill", 0);
      // Start-up had already loaded a direct ad. This request replaces it with a load that fails,
      // so the next show has to fall through to mediation.
      m.RequestRewardedAd();
    }
    run(2);
    m.ShowRewardedVideos([&action] { ++action; });
    run(3);
    EXPECT_EQ(action, c.actionCalls);
    EXPECT_EQ(earlier, c.earlierActionCalls);
    EXPECT_EQ(listener.rewards, c.listenerCalls);
    EXPECT_FALSE(static_cast<bool>(m.rewardedAction)) << "GiveReward clears the action";
    engine.destroy(m.object());
    frames(1);
  }
}

TEST_F(AdsFixture, ARewardPaysOnceHalfASecondLaterAndNeverForAnEarlyClose) {
  MyAdsManager& m = started();
  auto& listener = engine.sceneRoot().createChild("Mode")->addComponent<RewardListener>();
  m.ShowRewardedVideos();
  run(1.05);  // the ad's length: the reward is reported now
  EXPECT_EQ(listener.rewards, 0) << "half a second after the report, not at once";
  // Half a second of game time, which stands still while the ad lingers on
  // its reward.
  while (engine::AdScreen::find()->fullScreenUp()) frames(1);
  // 0.45 s is just short of the half second and the further 0.1 s takes it to 0.55 s, so the two
  // checks bracket the moment of payment.
  run(0.45);
  EXPECT_EQ(listener.rewards, 0);
  run(0.1);
  EXPECT_EQ(listener.rewards, 1);
  // The repeated report belongs to a show that has already paid, so both the listener's count and
  // rewardsPaid must stay at 1.
  m.OnRewardEarned();  // the same show's reward reported again
  run(1);
  EXPECT_EQ(listener.rewards, 1);
  EXPECT_EQ(m.rewardsPaid, 1);

  run(2);  // reloaded a second after the close
  ASSERT_TRUE(m.IsRewardedAvailable());
  m.ShowRewardedVideos();
  // Closing straight after the show comes before the reward is reported, so there is nothing to
  // pay, yet the close must still restore the sound.
  engine::AdScreen::find()->close();
  run(2);
  EXPECT_EQ(listener.rewards, 1) << "closed early: nothing paid";
  EXPECT_TRUE(restored());
}

TEST_F(AdsFixture, ARewardReportedAsTheSceneChangesPaysOnceInTheNextScene) {
  engine.setSceneList({"Menu", "Mode"});
  // Menu holds the manager and a listener, Mode only a listener. The reward can reach Mode only if
  // the manager and its running wait outlive the Menu scene.
  engine.setSceneSource([](const std::string& name) {
    auto root = std::make_unique<engine::Object>();
    if (name == "Menu") {
      auto& m = root->createChild("Ads")->addComponent<MyAdsManager>();
      m.directSimulation = ads_test::quick(engine::SimulatedNetworkSettings::directDefaults());
      m.MediationSdkKey = engine::SecretText(ads_test::kTestSdkKey);
    }
    root->createChild("Listener")->addComponent<RewardListener>();
    return root;
  });
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  run(1);
  MyAdsManager* m = MyAdsManager::Instance();
  ASSERT_NE(m, nullptr);
  m->ShowRewardedVideos();
  run(1.05);  // the reward is reported; it is paid half a second later
  engine.loadScene("Mode");
  run(1);
  // Looked up after the change, because Menu's listener went with its scene.
  auto* listener = engine.findObjectOfType<RewardListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->rewards, 1) << "the new scene's listener gets it, once";
  EXPECT_EQ(m->rewardsPaid, 1);
}

TEST_F(AdsFixture, ARewardDueAfterItsModeBecameInactiveReachesNoOne) {
  MyAdsManager& m = started();
  auto& listener = engine.sceneRoot().createChild("Mode")->addComponent<RewardListener>();
  m.ShowRewardedVideos();
  run(1.1);  // reported; GiveReward is half a second away
  // The listener is switched off between the report and the payment, so what counts is whether it
  // is active when the reward is delivered, not when it was earned.
  listener.object().setActive(false);
  run(1);
  EXPECT_EQ(listener.rewards, 0);
  EXPECT_EQ(m.rewardsPaid, 1) << "delivered, to no listener: dropped without trace";
}

TEST_F(AdsFixture, TheDirectRewardedAdCountsAsAvailableUntilItsReloadOneSecondAfterTheClose) {
  MyAdsManager& m = started();
  m.ShowRewardedVideos();
  // The flag is not cleared by the show or the close. The request count is still the one from
  // start-up here, and becomes 2 once the second after the close has passed.
  run(1.6);  // shown, rewarded, closed
  ASSERT_EQ(onScreen(), "");
  EXPECT_TRUE(m.IsRewardedAvailable()) << "through the direct flag";
  EXPECT_TRUE(m.isDirectRewardedAvailable);
  EXPECT_EQ(directRequests("rewarded"), 1);
  run(1);
  EXPECT_EQ(directRequests("rewarded"), 2) << "reloaded a second after the close";
}

// Counts the calls a scene's binding makes to it.
class BoundCounter : public engine::Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
  // Registers Count under a name, since a binding refers to its operation by string.
  static void describe(engine::TypeBuilder<BoundCounter>& t) { t.operation("Count", &BoundCounter::Count); }
};

// The notifications reach the manager's handlers through code: a listener
// the scene binds to one runs beside its handler and never instead of it.
TEST_F(AdsFixture, ASceneListenerOnANotificationRunsBesideTheManagersHandler) {
  engine::registerComponent<BoundCounter>("BoundCounter");
  MyAdsManager& m = addManager();
  auto& counter = m.object().addComponent<BoundCounter>();
  engine::ButtonBinding count;
  count.target = ".";
  count.component = "BoundCounter";
  count.operation = "Count";
  // The binding is built by hand, so its target is filled in directly with the manager's own
  // object, on which the counter sits.
  count.resolved = engine::Ref<engine::Object>(&m.object());
  // The same binding hangs on two notifications, so the calls add up: 1 after the interstitial
  // loads and 2 after the reward is earned. The flag and the listener's reward show that the
  // manager's own handlers ran as well.
  m.OnDirectInterstitialLoadedEventListeners = {count};
  m.OnUserEarnedRewardEventListeners = {count};
  auto& listener = engine.sceneRoot().createChild("Mode")->addComponent<RewardListener>();
  run(1);
  EXPECT_TRUE(m.isDirectInterstitialAvailable);
  EXPECT_EQ(counter.calls, 1);
  m.ShowRewardedVideos();
  run(3);
  EXPECT_EQ(listener.rewards, 1);
  EXPECT_EQ(counter.calls, 2);
}

TEST_F(AdsFixture, ALaterSceneWithItsOwnManagerKeepsTheFirst) {
  engine.setSceneList({"A", "B"});
  engine.setSceneSource([this](const std::string&) {
    auto root = std::make_unique<engine::Object>();
    root->createChild("Ads")->addComponent<MyAdsManager>().MediationSdkKey = engine::SecretText(ads_test::kTestSdkKey);
    return root;
  });
  ASSERT_TRUE(engine.loadSceneNow("A"));
  MyAdsManager* first = MyAdsManager::Instance();
  ASSERT_NE(first, nullptr);
  // Gives the first manager time to finish its start-up, so the values saved next have settled and
  // a later change could only come from the second scene.
  run(4);
  const bool interstitial = first->isDirectInterstitialAvailable;
  const int banners = first->bannerRetryCount;
  const auto requests = direct->requests().size();
  engine.loadScene("B");
  run(0.1);
  EXPECT_EQ(MyAdsManager::Instance(), first);
  EXPECT_EQ(engine.findObjectOfType<MyAdsManager>(), first) << "the copy removed itself";
  EXPECT_EQ(first->isDirectInterstitialAvailable, interstitial);
  EXPECT_EQ(first->bannerRetryCount, banners);
  EXPECT_EQ(direct->requests().size(), requests) << "the copy ran no start-up";
}

TEST_F(AdsFixture, InstanceFindsAManagerNoOneRegistered) {
  EXPECT_EQ(MyAdsManager::Instance(), nullptr);
  auto holder = std::make_unique<engine::Object>("Holder");
  auto& m = holder->addComponent<MyAdsManager>();  // detached: not yet awake, so not registered
  // Moving the holder hands over the object itself, so m stays valid. Nothing has registered the
  // manager, so Instance has to find it by searching the scene.
  engine.addToScene(std::move(holder));
  EXPECT_EQ(MyAdsManager::Instance(), &m);
}

TEST_F(AdsFixture, TestModeRequestsCarryTheKeywordAndUseTheTestUnits) {
  for (const AdsType type : {AdsType::TestAds, AdsType::LiveAds}) {
    SCOPED_TRACE(engine::enumName(type));
    freshNetworks();
    MyAdsManager& m = addManager();
    m.adsType = type;
    // The live ids are set before the first frame, because start-up is where test mode replaces
    // them.
    m.DirectInterstitialID = "live-interstitial";
    m.DirectAppOpenId = "live-app-open";
    m.InterstitialAdUnitId = "live-mediation-interstitial";
    run(1);
    // App-open ads do not load by themselves, so without this call the loop below would find no
    // such request to check.
    m.LoadAppOpenAd();
    run(1);
    const bool test = type == AdsType::TestAds;
    for (const auto& r : direct->requests()) {
      EXPECT_EQ(r.keywords, test ? std::vector<std::string>{m.testKeyword} : std::vector<std::string>{}) << r.format;
      if (r.format == "interstitial") {
        EXPECT_EQ(r.adUnitId, test ? engine::SimulatedDirectNetwork::kTestInterstitialId : "live-interstitial");
      }
      if (r.format == "appOpen") {
        EXPECT_EQ(r.adUnitId, "live-app-open") << "never replaced";
      }
    }
    // For mediation the manager's own field is overwritten in test mode, so the field is checked
    // here and not a request.
    EXPECT_EQ(m.InterstitialAdUnitId, test ? MyAdsManager::kInterstitialPlaceholder : "live-mediation-interstitial");
    engine.destroy(m.object());
    frames(1);
  }
}

TEST_F(AdsFixture, AnAppOpenAdIsOnlyShownWhenAskedAndItsLoadMarksItAvailable) {
  MyAdsManager& m = started();
  run(30);
  EXPECT_EQ(directRequests("appOpen"), 0) << "nothing loads or shows app-open ads by itself";
  // Without a loaded ad the call logs that it was entered but never gets as far as the line for a
  // shown ad.
  m.ShowAppOpenAdIfAvailable();
  EXPECT_TRUE(engine::logContains("<color=#ffc62b><b>Show app open enter. </b></color>"));
  EXPECT_FALSE(engine::logContains("<color=#ffc62b><b>App Open Showed. </b></color>"));
  m.DirectAppOpenId = engine::SimulatedDirectNetwork::kTestAppOpenId;
  m.LoadAppOpenAd();
  run(0.5);
  ASSERT_TRUE(m.isAppOpenAdAvailable);
  m.ShowAppOpenAdIfAvailable();
  EXPECT_TRUE(engine::logContains("<color=#ffc62b><b>App Open Showed. </b></color>"));
  EXPECT_EQ(onScreen(), "Direct App open");
  EXPECT_TRUE(restored()) << "app-open ads leave audio alone";
  // The display, impression and payment reports arrive on later frames, not inside the show call.
  frames(2);
  EXPECT_TRUE(m.isShowingAppOpenAd);
  EXPECT_TRUE(engine::logContains("Displayed app open ad"));
  EXPECT_TRUE(engine::logContains("Recorded ad impression"));
  EXPECT_TRUE(engine::logContains("Received paid event. (currency: USD, value: 1500"));
  run(2);
  EXPECT_TRUE(engine::logContains("Closed app open ad"));
  EXPECT_FALSE(m.isShowingAppOpenAd);
  // One request is the explicit load above and the other follows the close directly, without the
  // one-second wait of the rewarded ad.
  EXPECT_EQ(directRequests("appOpen"), 2) << "the next one is loaded at once";
}

TEST_F(AdsFixture, MediationHandlersLogOnlyUnderIsDebugLog) {
  for (const bool debug : {false, true}) {
    freshNetworks();
    engine::clearRecentLogLines();
    MyAdsManager& m = addManager();
    m.isDebugLog = debug;
    // Neither format fills, so both failure handlers are sure to run in each pass. Their lines
    // must be missing in the first pass and present in the second.
    m.mediationSimulation.formats["rewarded"].fill = 0;
    m.mediationSimulation.formats["banner"].fill = 0;
    run(1);
    EXPECT_TRUE(engine::logContains("Mediation SDK initialized")) << "always";
    EXPECT_EQ(engine::logContains("Rewarded ad failed to load with error code: NoFill"), debug);
    EXPECT_EQ(engine::logContains("Banner ad failed to load with error code: NoFill"), debug);
    engine.destroy(m.object());
    frames(1);
  }
}

}  // namespace
