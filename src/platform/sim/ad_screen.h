#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Engine;
class Object;
class Text;

// One full-screen ad as a network hands it to the screen. The callbacks run
// on the main thread; the network passes them on to its own thread.
struct FullScreenAd {
  std::string network;        // shown on the ad: "Test ad - <network>"
  std::string format;         // "Interstitial", "Rewarded", "App open", ...
  double lengthSeconds = 5;   // rewarded: the countdown to the reward
  double closableAfter = 3;   // interstitial: the countdown to the close button
  bool rewarded = false;
  std::function<void()> onShown;
  std::function<void()> onClicked;
  std::function<void()> onRewardEarned;     // once, when a rewarded countdown ends
  std::function<void()> onClosed;           // once, whether or not it rewarded
};

// A banner or MREC strip: its size in dp, where it sits (an anchor point of
// the screen, 0..1 from the bottom left) and what it looks like.
struct BannerAd {
  std::string network;
  std::string format = "Banner";
  Vec2 sizeDp{320, 50};
  Vec2 anchor{0.5f, 1.0f};
  Color background{0, 0, 0, 255};
  std::function<void()> onClicked;
};

// Ads on the screen: a layer above every scene (it survives scene loads)
// holding at most one full-screen ad and any number of banner strips. While
// a full-screen ad is up it catches every pointer event, so nothing reaches
// the game beneath; a banner catches the taps that land on it.
//
// Sizes are in dp, scaled as on a phone 360 dp wide: 3 canvas units per dp.
// A full-screen ad holds game time while it is up (as a phone pauses the
// game under one); its own countdowns run on real time. With endsByItself (headless runs) an ad closes itself at the end
// of its length; otherwise the player taps its close button.
//
// Objects: "AdScreen/FullScreen" (with "Close", "Countdown", "Label", "Learn")
// and "AdScreen/Banner<id>"; a script can tap them by path.
class AdScreen : public Component {
 public:
  static constexpr float kCanvasUnitsPerDp = 3.0f;
  static constexpr int kSortingOrder = 30000;

  // The screen of the current engine, made on first use.
  static AdScreen& current();
  static AdScreen* find();
  // Whether ads close themselves at their end (set for headless runs).
  static void setEndsByItself(bool on);

  // False (and nothing shown) when a full-screen ad is already up.
  bool showFullScreen(FullScreenAd ad);
  bool fullScreenUp() const { return up_; }
  // The close button: only while it is offered.
  void close();
  bool closeOffered() const;

  using BannerId = std::uint64_t;
  BannerId addBanner(BannerAd banner);
  void setBannerVisible(BannerId id, bool visible);
  void removeBanner(BannerId id);
  std::size_t visibleBanners() const;

  // What is on the screen, for the driver's dump.
  nlohmann::ordered_json describe() const;

 protected:
  void update() override;
  bool wantsUpdate() const override { return up_; }

 private:
  struct Strip {
    BannerId id;
    BannerAd ad;
    Ref<Object> object;
    bool visible = false;
  };
  void finish();
  void refreshTexts();

  bool up_ = false;
  FullScreenAd ad_;
  double elapsed_ = 0;
  bool rewardGiven_ = false;
  Ref<Object> full_;
  Ref<Text> countdown_;
  Ref<Object> closeButton_;
  std::vector<Strip> strips_;
  BannerId nextId_ = 1;
};

void registerAdScreenComponents();

}  // namespace engine
