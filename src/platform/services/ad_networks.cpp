/*
 * Provides do-nothing versions of the two ad network interfaces and the functions that fetch or
 * replace the network in use. Callers go through directAds() and mediationAds(), which ask the
 * service locator, so they need not know whether a network is installed. The direct interface
 * hands out ad objects, while the mediation one names ads by id in each call.
 */
#include <memory>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/services/direct_ads_sdk.h"
#include "platform/services/mediation_ads_sdk.h"

namespace engine {
namespace {

// Stand-ins until the app sets real or simulated networks: they accept every
// call and never report, so no ad is ever available.
class NullBanner : public DirectBannerView {
 public:
  void loadAd(const DirectAdRequest&) override {}
  void show() override {}
  void hide() override {}
  void destroy() override {}
};
class NullInterstitial : public DirectInterstitialAd {
 public:
  void loadAd(const DirectAdRequest&) override {}
  void show() override {}
  void destroy() override {}
};
class NullRewarded : public DirectRewardedAd {
 public:
  void loadAd(const DirectAdRequest&) override {}
  void show() override {}
  void destroy() override {}
};

// The create methods return working objects rather than null, so calling code can load, show and
// destroy ads without a special case.
class NullDirectAds : public DirectAdsSdk {
 public:
  const char* networkName() const override { return "none"; }
  void setAppPauseOnFullScreenAds(bool) override {}
  // The handler is dropped without being called; the log line is the only sign that initialisation
  // was requested.
  void initialize(SdkCallback<DirectInitStatus>::Handler) override {
    log("Direct ad network: none is installed; no direct ads this run.");
  }
  // Makes a new object at each call, owned by the caller; id, size and position are ignored.
  std::unique_ptr<DirectBannerView> createBannerView(const std::string&, DirectAdSize, DirectAdPosition) override {
    return std::make_unique<NullBanner>();
  }
  std::unique_ptr<DirectInterstitialAd> createInterstitialAd(const std::string&) override {
    return std::make_unique<NullInterstitial>();
  }
  std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string&) override {
    return std::make_unique<NullRewarded>();
  }
  // The callback is dropped here too, so a caller gets neither an ad nor a failure.
  void loadAppOpenAd(const std::string&, DirectOrientation, const DirectAdRequest&, AppOpenLoaded) override {}
  std::string testBannerId() const override { return {}; }
  std::string testInterstitialId() const override { return {}; }
  std::string testRewardedId() const override { return {}; }
};

// Keeps no state: keys, user ids and ad ids passed in are discarded.
class NullMediationAds : public MediationAdsSdk {
 public:
  const char* networkName() const override { return "none"; }
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initializeSdk(const std::vector<std::string>&) override {
    log("Mediation ad network: none is installed; no mediation ads this run.");
  }
  void createBanner(const std::string&, MediationBannerPosition) override {}
  void setBannerBackgroundColor(const std::string&, Color) override {}
  void showBanner(const std::string&) override {}
  void hideBanner(const std::string&) override {}
  void createMRec(const std::string&, MediationBannerPosition) override {}
  void showMRec(const std::string&) override {}
  void hideMRec(const std::string&) override {}
  void loadAd(MediationFormat, const std::string&) override {}
  // Code that asks this before showAd() takes its no-ad path. showAd() itself returns silently, so
  // nothing should wait for an ad to close.
  bool isAdReady(MediationFormat, const std::string&) override { return false; }
  void showAd(MediationFormat, const std::string&) override {}
};

}  // namespace

// The null classes are local to this source file, so these two functions are how other code
// obtains them, seen only through the interface.
std::unique_ptr<DirectAdsSdk> DirectAdsSdk::makeDefault() { return std::make_unique<NullDirectAds>(); }
std::unique_ptr<MediationAdsSdk> MediationAdsSdk::makeDefault() { return std::make_unique<NullMediationAds>(); }

// Fetch the network when it is needed rather than keeping the reference, since setDirectAds() can
// put another in its place.
DirectAdsSdk& directAds() { return Locator::get<DirectAdsSdk>(); }
MediationAdsSdk& mediationAds() { return Locator::get<MediationAdsSdk>(); }
// Ownership passes to the locator; the caller's pointer is empty afterwards.
void setDirectAds(std::unique_ptr<DirectAdsSdk> sdk) { Locator::provide(std::move(sdk)); }
void setMediationAds(std::unique_ptr<MediationAdsSdk> sdk) { Locator::provide(std::move(sdk)); }

}  // namespace engine
