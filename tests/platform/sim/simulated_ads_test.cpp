// The simulated ad networks: behaviour settings, the SDK key check, reports
// from the network thread through the main loop, and replay under lock-step.

#include "platform/sim/simulated_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/config.h"
#include "platform/sim/ad_screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace {

// Each refused object is tried on fresh defaults and compared as a whole afterwards, so a merge
// that writes some members before it finds a bad one would fail here.
TEST(SimulatedAdSettings, MembersMergeOverDefaultsAndBadOnesAreRefusedWhole) {
  struct Case {
    const char* json;
    bool ok;
    // A fragment to find in the error text; it is left empty for accepted objects, which never
    // reach that check.
    const char* errorMentions;
  };
  for (const Case c : {Case{R"({"interstitial": {"fill": 0.25}})", true, ""},
                       Case{R"({"initSeconds": 2, "banner": {"latency": 0, "errorCode": 2}})", true, ""},
                       Case{R"({"interstitial": {"fill": 1.5}})", false, "interstitial.fill must lie in 0..1"},
                       Case{R"({"interstitial": {"colour": 1}})", false, "interstitial.colour is not"},
                       Case{R"({"banner": {"errorCode": 2.5}})", false, "banner.errorCode must be a number"},
                       Case{R"({"mrec": {}})", false, "'mrec' is not initSeconds or one of the formats"},
                       Case{R"({"rewarded": {"length": -1}})", false, "rewarded.length must not be negative"}}) {
    SCOPED_TRACE(c.json);
    auto s = engine::SimulatedNetworkSettings::directDefaults();
    const auto before = s.toJson();
    std::string error;
    EXPECT_EQ(s.merge(nlohmann::json::parse(c.json), error), c.ok);
    if (c.ok) continue;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    EXPECT_EQ(s.toJson(), before) << "a refused object changes nothing";
  }
  auto s = engine::SimulatedNetworkSettings::directDefaults();
  std::string error;
  ASSERT_TRUE(s.merge(nlohmann::json::parse(R"({"interstitial": {"fill": 0.25}})"), error));
  EXPECT_EQ(s.format("interstitial")->fill, 0.25f);
  // Latency was not named in the object, so it must still equal the default: merging works member
  // by member, not by replacing the whole format.
  EXPECT_EQ(s.format("interstitial")->latency, engine::SimulatedNetworkSettings::directDefaults().format("interstitial")->latency);
}

class SimulatedNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::clearRecentLogLines();
  }
  // The engine steps first and the worker second, by the same 1/60 s, so what the worker posts in
  // one round waits for the engine's next frame. 60 rounds make one simulated second.
  void frames(int n, engine::WorkerThread& w) {
    for (int i = 0; i < n; ++i) {
      engine.frame(1.0 / 60);
      w.advance(1.0 / 60);
    }
  }
  engine::Engine engine;
};

TEST_F(SimulatedNetworkTest, TheMediationNetworkStartsOnlyWithAWellFormedKeyAndNeverLogsIt) {
  // The accepted keys have 86 characters. The cases around it miss by one on either side (85 and
  // 87), or have the right length with a dash as the last character; the mixed key has 11 + 75 =
  // 86 and shows that underscores and digits pass.
  const std::string good(86, 'A');
  struct Case {
    std::string key;
    bool starts;
  };
  for (const Case& c : {Case{"", false}, Case{std::string(85, 'a'), false}, Case{std::string(87, 'a'), false},
                        Case{std::string(85, 'a') + "-", false}, Case{"abc_DEF_123" + std::string(75, '9'), true},
                        Case{good, true}}) {
    SCOPED_TRACE("key of " + std::to_string(c.key.size()) + " characters");
    engine::clearRecentLogLines();
    engine::SimulatedMediationNetwork net(engine::Pacing::Lockstep, 1, engine.mainLoop());
    bool reported = false;
    net.onSdkInitialized.connect([&](const engine::MediationSdkConfiguration&) { reported = true; });
    net.setSdkKey(c.key);
    net.initializeSdk({});
    // The start is reported through the main loop, so both outcomes are judged only after a
    // simulated second has passed.
    frames(60, net.core().thread());
    EXPECT_EQ(net.initialized(), c.starts);
    EXPECT_EQ(reported, c.starts);
    EXPECT_EQ(engine::logContains("Mediation network: not initialised"), !c.starts);
    // An empty key leaves no text to search for. For the others the first 20 characters are
    // enough, which also catches a log line that shows a shortened key.
    if (!c.key.empty()) {
      EXPECT_FALSE(engine::logContains(c.key.substr(0, 20))) << "the key is never logged";
    }
  }
}

// Loads with a fill of one half, recorded as the frames their reports reach
// the main loop: the same seed gives the same record, although the reports
// come from the network's own thread.
std::vector<std::string> replay(std::uint64_t seed) {
  // Every call builds its own engine and network, so the frame count and the random draws begin
  // anew and two records can be compared entry by entry.
  engine::Engine engine;
  engine::SimulatedDirectNetwork net(engine::Pacing::Lockstep, seed, engine.mainLoop());
  net.core().setFormatValue("interstitial", "fill", 0.5);
  std::vector<std::string> record;
  std::vector<std::unique_ptr<engine::DirectInterstitialAd>> ads;
  for (int i = 0; i < 40; ++i) {
    ads.push_back(net.createInterstitialAd(engine::SimulatedDirectNetwork::kTestInterstitialId));
    // The handlers copy these pointers and the index, because they run after this round of the
    // loop has ended.
    auto* q = &engine.mainLoop();
    auto* rec = &record;
    auto* clock = &engine.clock();
    // The handler itself only posts. The append runs on the main loop, so the record is written
    // from one thread and the frame number is that of the delivery.
    ads.back()->onAdLoaded.connect([q, rec, clock, i] {
      q->post([rec, clock, i] { rec->push_back(std::to_string(clock->frame) + " loaded " + std::to_string(i)); });
    });
    ads.back()->onAdFailedToLoad.connect([q, rec, clock, i](const engine::DirectAdError& e) {
      q->post([rec, clock, i, e] {
        rec->push_back(std::to_string(clock->frame) + " failed " + std::to_string(i) + " code " + std::to_string(e.code));
      });
    });
    ads.back()->loadAd({});
    // Seven frames between two loads spread the requests out, so the record shows when each report
    // came and not just in which order.
    for (int f = 0; f < 7; ++f) {
      engine.frame(1.0 / 60);
      engine::advanceLockstepWorkers(1.0 / 60);
    }
  }
  // Another 120 frames, two simulated seconds, let the last loads report before the ads are
  // destroyed; without them the record could fall short of 40 entries.
  for (int f = 0; f < 120; ++f) {
    engine.frame(1.0 / 60);
    engine::advanceLockstepWorkers(1.0 / 60);
  }
  for (auto& ad : ads) ad->destroy();
  return record;
}

TEST_F(SimulatedNetworkTest, TheSameSeedReplaysTheSameLoadsAtTheSameFrames) {
  const auto first = replay(11);
  // One entry per load: each of the 40 either loaded or failed, and none reported twice.
  EXPECT_EQ(first.size(), 40u);
  EXPECT_EQ(replay(11), first);
  const auto filled = std::count_if(first.begin(), first.end(), [](const std::string& s) {
    return s.find("loaded") != std::string::npos;
  });
  // With a fill of one half about 20 of 40 should load. The wide bounds, 6 to 34, only rule out a
  // fill setting that is ignored.
  EXPECT_GT(filled, 5);
  EXPECT_LT(filled, 35);
  EXPECT_NE(replay(12), first) << "another seed draws otherwise";
}

TEST_F(SimulatedNetworkTest, ADestroyedAdReportsNothingMore) {
  engine::SimulatedDirectNetwork net(engine::Pacing::Lockstep, 1, engine.mainLoop());
  auto ad = net.createInterstitialAd("unit");
  // Atomic because the handler is called directly, without a post to the main loop, and so may run
  // on the network's thread.
  std::atomic<int> reports{0};
  ad->onAdLoaded.connect([&] { ++reports; });
  ad->loadAd({});
  // Destroyed before any worker time has passed, so the load is still pending. The object itself
  // is kept until after the frames, which shows that destroy() alone silences it.
  ad->destroy();
  frames(120, net.core().thread());
  ad.reset();
  EXPECT_EQ(reports.load(), 0);
}

TEST_F(SimulatedNetworkTest, AFullScreenAdCoversTheGameAndEndsByItselfHeadless) {
  // A static setting that outlasts this test, so the last line turns it off again.
  engine::AdScreen::setEndsByItself(true);
  engine::FullScreenAd ad;
  ad.network = "Direct";
  ad.format = "Interstitial";
  // The ad runs for 1 s and may be closed from 0.5 s on. After one frame and 0.6 s, about 0.62 s
  // have passed and closing is offered; another 0.5 s makes about 1.12 s, past the end.
  ad.lengthSeconds = 1;
  ad.closableAfter = 0.5;
  int closed = 0;
  ad.onClosed = [&closed] { ++closed; };
  // A game button under the ad: while the ad is up, a finger there hits the ad.
  engine::Object* canvas = engine.sceneRoot().createChild("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::Object* play = canvas->createChild("Play");
  play->addComponent<engine::Image>();
  auto ui = engine::UiSystem::install(engine);
  engine::AdScreen& screen = engine::AdScreen::current();
  ASSERT_TRUE(screen.showFullScreen(ad));
  engine.frame(1.0 / 60);
  const engine::Object* hit = ui->raycast(engine::screenCenterOf(*play));
  ASSERT_NE(hit, nullptr);
  // The hit may be any part of the ad's screen, so the test asks for a descendant and not for one
  // particular object.
  EXPECT_TRUE(screen.object().isAncestorOf(hit)) << hit->path();
  EXPECT_FALSE(screen.showFullScreen(ad)) << "one at a time";
  // Only one frame has passed, far short of the 0.5 s, so this call must leave the ad up.
  screen.close();
  EXPECT_TRUE(screen.fullScreenUp()) << "the close button waits for its countdown";
  engine.runFor(0.6);
  EXPECT_TRUE(screen.closeOffered());
  engine.runFor(0.5);
  EXPECT_FALSE(screen.fullScreenUp());
  // The refused second showing carried the same handler and the early close() came too soon, so
  // exactly one call shows that neither of them ended an ad.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ui->raycast(engine::screenCenterOf(*play)), play) << "the game gets the pointer back";
  engine::AdScreen::setEndsByItself(false);
}

}  // namespace
