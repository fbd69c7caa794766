#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/sdk_callback.h"

namespace engine {

// The direct ad network's SDK as the ads manager sees it. Every report (the
// callbacks below) may arrive on a thread of the network's own; the receiver
// moves it to the main loop. Calls into the SDK are made on the main thread.

enum class DirectAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Density-independent units (dp), as phones measure ads.
struct DirectAdSize {
  int width = 320;
  int height = 50;
  static constexpr DirectAdSize banner() { return {320, 50}; }
};

enum class DirectOrientation { Portrait, Landscape };

struct DirectAdRequest {
  std::vector<std::string> keywords;
};

struct DirectAdError {
  int code = 0;
  std::string message;
};

struct DirectInitStatus {
  std::string description;
};

// What an ad earned the publisher: an amount in micros of the currency.
struct DirectAdValue {
  std::string currencyCode;
  std::int64_t value = 0;
};

struct DirectReward {
  std::string type;
  double amount = 0;
};

class DirectBannerView {
 public:
  virtual ~DirectBannerView() = default;
  // Loads an ad; the view shows itself once it holds one.
  virtual void loadAd(const DirectAdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Removes the view; later reports of it are dropped.
  virtual void destroy() = 0;

  SdkCallback<> onBannerAdLoaded;
  SdkCallback<DirectAdError> onBannerAdLoadFailed;
  SdkCallback<> onAdClicked;
};

// Handlers shared by the full-screen formats.
struct DirectFullScreenCallbacks {
  SdkCallback<> onAdFullScreenContentOpened;
  SdkCallback<> onAdFullScreenContentClosed;
  SdkCallback<DirectAdError> onAdFullScreenContentFailed;
  SdkCallback<> onAdImpressionRecorded;
  SdkCallback<DirectAdValue> onAdPaid;
};

class DirectInterstitialAd : public DirectFullScreenCallbacks {
 public:
  virtual ~DirectInterstitialAd() = default;
  virtual void loadAd(const DirectAdRequest& request) = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;

  SdkCallback<> onAdLoaded;
  SdkCallback<DirectAdError> onAdFailedToLoad;
};

// Made once and loaded again in place.
class DirectRewardedAd : public DirectFullScreenCallbacks {
 public:
  virtual ~DirectRewardedAd() = default;
  virtual void loadAd(const DirectAdRequest& request) = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;

  SdkCallback<> onAdLoaded;
  SdkCallback<DirectAdError> onAdFailedToLoad;
  SdkCallback<DirectReward> onUserEarnedReward;
};

class DirectAppOpenAd : public DirectFullScreenCallbacks {
 public:
  virtual ~DirectAppOpenAd() = default;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class DirectAdsSdk {
 public:
  virtual ~DirectAdsSdk() = default;
  // The locator's fallback: a network that never reports, so nothing is ever available.
  static std::unique_ptr<DirectAdsSdk> makeDefault();
  virtual const char* networkName() const = 0;
  // Whether full-screen ads pause the app; the option only acts on iOS.
  virtual void setAppPauseOnFullScreenAds(bool pause) = 0;
  // Starts the network; `onComplete` is called once, on the network's thread.
  virtual void initialize(SdkCallback<DirectInitStatus>::Handler onComplete) = 0;

  virtual std::unique_ptr<DirectBannerView> createBannerView(const std::string& adUnitId, DirectAdSize size,
                                                             DirectAdPosition position) = 0;
  virtual std::unique_ptr<DirectInterstitialAd> createInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
  // Loads an app-open ad; `onLoaded` gets the ad or an error, on the network's thread.
  using AppOpenLoaded = std::function<void(std::shared_ptr<DirectAppOpenAd> ad, const DirectAdError* error)>;
  virtual void loadAppOpenAd(const std::string& adUnitId, DirectOrientation orientation,
                             const DirectAdRequest& request, AppOpenLoaded onLoaded) = 0;

  // The network's published test ad unit ids.
  virtual std::string testBannerId() const = 0;
  virtual std::string testInterstitialId() const = 0;
  virtual std::string testRewardedId() const = 0;
};

// The network the game uses, in the service locator. Until the app (or a
// test) sets one, a network that never reports anything stands in.
DirectAdsSdk& directAds();
void setDirectAds(std::unique_ptr<DirectAdsSdk> sdk);

}  // namespace engine
