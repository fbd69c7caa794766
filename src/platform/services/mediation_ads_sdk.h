#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/services/sdk_callback.h"

namespace engine {

// The mediation ad network's SDK as the ads manager sees it: one process-wide
// network addressed by ad unit id. Reports arrive on the network's own thread
// and must be moved to the main loop by the receiver; calls into the SDK are
// made on the main thread.

enum class MediationBannerPosition {
  TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};

enum class MediationFormat { Banner, MRec, Interstitial, Rewarded, RewardedInterstitial };

struct MediationAdInfo {
  std::string adUnitId;
  std::string networkName;  // the network that filled the ad
  double revenue = 0;       // in dollars
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

struct MediationSdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

// Error codes of the mediation network, and their names as its log lines give them.
namespace mediation_error {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kNetworkTimeout = -1001;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kAdLoadFailed = -5001;
inline constexpr int kInvalidAdUnitId = -5603;
inline constexpr int kFullscreenAdAlreadyShowing = -23;
inline constexpr int kFullscreenAdNotReady = -24;
inline constexpr int kNotInitialized = -5602;
}  // namespace mediation_error
// The name of a code, or its number in decimal when it has none.
std::string mediationErrorCodeName(int code);

// The events of one format. A load failure carries the error instead of the
// ad's information; a display failure carries both.
struct MediationAdEvents {
  SdkCallback<std::string, MediationAdInfo> loaded;
  SdkCallback<std::string, MediationErrorInfo> loadFailed;
  SdkCallback<std::string, MediationErrorInfo, MediationAdInfo> displayFailed;
  SdkCallback<std::string, MediationAdInfo> displayed;
  SdkCallback<std::string, MediationAdInfo> clicked;
  SdkCallback<std::string, MediationAdInfo> hidden;
  SdkCallback<std::string, MediationAdInfo> revenuePaid;
  SdkCallback<std::string, MediationReward, MediationAdInfo> receivedReward;
};

class MediationAdsSdk {
 public:
  virtual ~MediationAdsSdk() = default;
  // The locator's fallback: a network that never reports, so nothing is ever ready.
  static std::unique_ptr<MediationAdsSdk> makeDefault();
  virtual const char* networkName() const = 0;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  // Starts the network; onSdkInitialized reports the end.
  virtual void initializeSdk(const std::vector<std::string>& adUnitIds) = 0;
  SdkCallback<MediationSdkConfiguration> onSdkInitialized;

  MediationAdEvents& events(MediationFormat format) { return events_[static_cast<int>(format)]; }

  // Banners and MRECs are created hidden.
  virtual void createBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
  virtual void createMRec(const std::string& adUnitId, MediationBannerPosition position) = 0;
  virtual void showMRec(const std::string& adUnitId) = 0;
  virtual void hideMRec(const std::string& adUnitId) = 0;

  // Interstitials, rewarded ads and rewarded interstitials.
  virtual void loadAd(MediationFormat format, const std::string& adUnitId) = 0;
  virtual bool isAdReady(MediationFormat format, const std::string& adUnitId) = 0;
  virtual void showAd(MediationFormat format, const std::string& adUnitId) = 0;

  // Well formed: 86 letters, digits or underscores.
  static bool isWellFormedSdkKey(const std::string& key);

 private:
  MediationAdEvents events_[5];
};

// The network the game uses, in the service locator. Until the app (or a
// test) sets one, a network that never reports anything stands in.
MediationAdsSdk& mediationAds();
void setMediationAds(std::unique_ptr<MediationAdsSdk> sdk);

}  // namespace engine
