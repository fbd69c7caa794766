#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/main_loop_queue.h"
#include "platform/core/worker_thread.h"
#include "platform/data/settings.h"
#include "platform/services/direct_ads_sdk.h"
#include "platform/services/mediation_ads_sdk.h"
#include "platform/services/random.h"

namespace engine {

class Config;

// How one ad format of a simulated network behaves.
struct SimulatedFormat {
  float fill = 1;        // share of loads that succeed, 0..1
  float latency = 1;     // seconds from the load request to its report
  int errorCode = 3;     // reported by a load that does not fill
  float length = 5;      // seconds a full-screen ad runs (rewarded: to the reward)
  friend bool operator==(const SimulatedFormat&, const SimulatedFormat&) = default;
};

// The behaviour of one simulated network, per format, as the ads manager's
// settings hold it. Scene files and --config give any subset of the members:
//   {"initSeconds": 0.5, "interstitial": {"fill": 0.8, "latency": 1.2, "errorCode": 3, "length": 5}}
struct SimulatedNetworkSettings {
  float initSeconds = 0.5f;
  std::map<std::string, SimulatedFormat> formats;

  static SimulatedNetworkSettings directDefaults();
  static SimulatedNetworkSettings mediationDefaults();
  // The format's entry, or null for a name the network does not offer.
  SimulatedFormat* format(std::string_view name);
  // Reads members from a JSON object over the current values. False, with
  // `error` naming the member, when something is not what it should be.
  bool merge(const nlohmann::json& j, std::string& error);
  // Applies the overrides of --config under `key` ("ads.direct"), logging bad ones.
  void applyConfig(const Config& config, std::string_view key);
  nlohmann::json toJson() const;
};

template <>
struct SettingTraits<SimulatedNetworkSettings> {
  static constexpr const char* kind = "record";
  static void read(SimulatedNetworkSettings& out, const nlohmann::json& j, BindContext& ctx) {
    std::string error;
    if (!j.is_object() || !out.merge(j, error)) ctx.fail("the behaviour of a simulated ad network (" + error + ")", j);
  }
  static nlohmann::json write(const SimulatedNetworkSettings& v) { return v.toJson(); }
};

// What both simulated networks share: their thread, their random draws,
// their settings (changeable mid-run by the driver) and where they send the
// screen work that must happen on the main loop.
class SimulatedNetworkCore {
 public:
  SimulatedNetworkCore(std::string name, Pacing pacing, std::uint64_t seed, MainLoopQueue& mainLoop,
                       SimulatedNetworkSettings settings);
  WorkerThread& thread() { return thread_; }
  MainLoopQueue& mainLoop() { return mainLoop_; }
  const std::string& name() const { return name_; }

  SimulatedNetworkSettings settings() const;
  void setSettings(SimulatedNetworkSettings settings);
  // Changes one member of one format ("fill", "latency", "errorCode", "length"); false if unknown.
  bool setFormatValue(std::string_view format, std::string_view member, double value);
  SimulatedFormat formatSettings(std::string_view format) const;

  // Network thread only: whether this load fills.
  bool drawFill(std::string_view format);

  // Reports made, by kind, for tests and the benchmark.
  std::uint64_t reportsMade() const;
  void countReport();
  // Earned-reward reports made (each should pay exactly once).
  std::uint64_t rewardReports() const;
  void countRewardReport();

 private:
  const std::string name_;
  MainLoopQueue& mainLoop_;
  mutable std::mutex mutex_;
  SimulatedNetworkSettings settings_;
  Random random_;  // the network thread's own generator
  std::uint64_t reports_ = 0;
  std::uint64_t rewardReports_ = 0;
  WorkerThread thread_;  // last: stopped first
};

// Our direct network. Published test ad unit ids (TestAds mode):
//   banner "rd-direct-test/banner", interstitial "rd-direct-test/interstitial",
//   rewarded "rd-direct-test/rewarded", app-open "rd-direct-test/app-open"
//   (configured as it is: test mode never replaces the app-open id). Any other non-empty id is served as a
//   live unit; an empty id fails to load.
class SimulatedDirectNetwork : public DirectAdsSdk {
 public:
  static constexpr const char* kTestBannerId = "rd-direct-test/banner";
  static constexpr const char* kTestInterstitialId = "rd-direct-test/interstitial";
  static constexpr const char* kTestRewardedId = "rd-direct-test/rewarded";
  static constexpr const char* kTestAppOpenId = "rd-direct-test/app-open";

  SimulatedDirectNetwork(Pacing pacing, std::uint64_t seed, MainLoopQueue& mainLoop,
                         SimulatedNetworkSettings settings = SimulatedNetworkSettings::directDefaults());
  ~SimulatedDirectNetwork() override;

  const char* networkName() const override { return "Direct"; }
  void setAppPauseOnFullScreenAds(bool pause) override { pauseOnFullScreen_ = pause; }
  void initialize(SdkCallback<DirectInitStatus>::Handler onComplete) override;
  std::unique_ptr<DirectBannerView> createBannerView(const std::string& adUnitId, DirectAdSize size,
                                                     DirectAdPosition position) override;
  std::unique_ptr<DirectInterstitialAd> createInterstitialAd(const std::string& adUnitId) override;
  std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string& adUnitId) override;
  void loadAppOpenAd(const std::string& adUnitId, DirectOrientation orientation, const DirectAdRequest& request,
                     AppOpenLoaded onLoaded) override;
  std::string testBannerId() const override { return kTestBannerId; }
  std::string testInterstitialId() const override { return kTestInterstitialId; }
  std::string testRewardedId() const override { return kTestRewardedId; }

  SimulatedNetworkCore& core() { return *core_; }
  bool pauseOnFullScreen() const { return pauseOnFullScreen_; }
  // Every request made so far (keywords and unit), for tests.
  struct RequestRecord {
    std::string format;
    std::string adUnitId;
    std::vector<std::string> keywords;
  };
  std::vector<RequestRecord> requests() const;
  void recordRequest(RequestRecord r);

 private:
  std::shared_ptr<SimulatedNetworkCore> core_;
  bool pauseOnFullScreen_ = false;
  mutable std::mutex requestsMutex_;
  std::vector<RequestRecord> requests_;
};

// Our mediation network. It refuses to start without a well-formed SDK key.
// Its "no unit configured" placeholder ids ("ENTER_..._HERE") are what
// TestAds mode uses and are served test ads; any other non-empty id is served
// as a live unit; an empty id fails to load.
class SimulatedMediationNetwork : public MediationAdsSdk {
 public:
  SimulatedMediationNetwork(Pacing pacing, std::uint64_t seed, MainLoopQueue& mainLoop,
                            SimulatedNetworkSettings settings = SimulatedNetworkSettings::mediationDefaults());
  ~SimulatedMediationNetwork() override;

  const char* networkName() const override { return "Mediation"; }
  void setSdkKey(const std::string& key) override;
  void setUserId(const std::string& userId) override;
  void initializeSdk(const std::vector<std::string>& adUnitIds) override;
  void createBanner(const std::string& adUnitId, MediationBannerPosition position) override;
  void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  void createMRec(const std::string& adUnitId, MediationBannerPosition position) override;
  void showMRec(const std::string& adUnitId) override;
  void hideMRec(const std::string& adUnitId) override;
  void loadAd(MediationFormat format, const std::string& adUnitId) override;
  bool isAdReady(MediationFormat format, const std::string& adUnitId) override;
  void showAd(MediationFormat format, const std::string& adUnitId) override;

  SimulatedNetworkCore& core() { return *core_; }
  bool initialized() const;
  // Calls made to the network, in order ("load Interstitial X", "showBanner X"), for tests.
  std::vector<std::string> calls() const;

  struct State;

 private:
  void record(std::string call);
  void placeStrip(MediationFormat format, const std::string& adUnitId, MediationBannerPosition position);
  void setStripVisible(MediationFormat format, const std::string& adUnitId, bool visible);
  void hideStrip(MediationFormat format, const std::string& adUnitId);

  std::shared_ptr<State> state_;
  std::shared_ptr<SimulatedNetworkCore> core_;
};

// The format names the settings and the driver use.
const char* simulatedFormatName(MediationFormat format);

// The simulated networks, when those are in use (driver commands, tests), else null.
SimulatedDirectNetwork* simulatedDirectAds();
SimulatedMediationNetwork* simulatedMediationAds();

}  // namespace engine
