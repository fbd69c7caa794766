/*
 * Draws simulated ads on a canvas under the engine's persistent root: one full-screen ad at a
 * time, plus banner strips addressed by id. showFullScreen() builds the objects and holds game
 * time, update() then advances the countdown, and finish() takes it all down and reports the
 * close. The close button goes through close(), which obeys closeOffered(), while headless runs
 * reach finish() straight from update(). The ad's callbacks are called from these steps, on the
 * thread that runs them.
 */
#include "platform/sim/ad_screen.h"

#include <atomic>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_build.h"

namespace engine {
namespace {

// One flag for the process rather than one per screen, so it can be set before a screen exists.
std::atomic<bool> gEndsByItself{false};

// Rounds up, so 0 appears only once the time is over: length 5 with 4.2 elapsed shows 1, and an
// overrun is held at 0.
int secondsLeft(double length, double elapsed) { return static_cast<int>(std::ceil(std::max(0.0, length - elapsed))); }

}  // namespace

void AdScreen::setEndsByItself(bool on) { gEndsByItself = on; }

AdScreen* AdScreen::find() {
  if (!Engine::hasCurrent()) return nullptr;
  Object* o = Engine::current().persistentRoot().find("AdScreen");
  return o ? o->getComponent<AdScreen>() : nullptr;
}

// Needs a current engine; find() is the call to use where there may be none or where a screen
// should not be created. The unique_ptr hands over the same Object, so `screen` still refers to it
// after the move.
AdScreen& AdScreen::current() {
  if (AdScreen* s = find()) return *s;
  auto root = std::make_unique<Object>("AdScreen");
  stretched(*root);
  root->addComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& screen = root->addComponent<AdScreen>();
  Engine::current().persistentRoot().addChild(std::move(root));
  return screen;
}

bool AdScreen::showFullScreen(FullScreenAd ad) {
  if (up_) {
    log("Ad screen: a " + ad.format + " ad of " + ad.network + " was asked to show while another is up; not shown.");
    return false;
  }
  // Also turns wantsUpdate() on, which lets the countdown run. The state is set before the objects
  // are built because the Skip or Close label and refreshTexts() read it.
  up_ = true;
  ad_ = std::move(ad);
  elapsed_ = 0;
  rewardGiven_ = false;
  // A phone pauses the game under a full-screen ad; ours is drawn inside the
  // game's own frames, so it holds game time itself until it closes. The
  // sound is the ads manager's to pause.
  Engine::current().holdPause(*this, PauseWhat{.gameTime = true, .audio = false});

  Object& full = stretched(*object().createChild("FullScreen"));
  // The backdrop catches every pointer event: nothing reaches the game.
  addImage(full, {18, 16, 28, 250});
  Object& card = *full.createChild("Card");
  card.size = {900, 1200};
  addImage(card, {246, 240, 250, 255});
  Object& banner = *card.createChild("Marker");
  banner.anchorMin = {0, 1};
  banner.anchorMax = {1, 1};
  banner.pivot = {0.5f, 1};
  banner.size = {0, 150};
  addImage(banner, {255, 198, 43, 255}, false);
  addLabel(banner, "Label", "TEST AD  -  " + ad_.network, 64, {0, 0}, {840, 120}, {40, 20, 40, 255});
  addLabel(card, "Format", ad_.format, 84, {0, 260}, {840, 130}, {107, 31, 86, 255});
  Object& creative = *card.createChild("Creative");
  creative.size = {720, 460};
  creative.localPosition = {0, -60, 0};
  addImage(creative, {138, 42, 107, 255}, false);
  addLabel(creative, "Text", "Your ad here", 72, {0, 0}, {640, 120}, {255, 241, 214, 255});
  countdown_ = Ref<Text>(&addLabel(card, "Countdown", "", 56, {0, -400}, {840, 90}, {40, 20, 40, 255}));
  // The buttons capture a Ref and test it before use, instead of holding a bare `this` that could
  // outlive the screen.
  Ref<AdScreen> self(this);
  addButton(card, "Learn", "Learn more", {0, -520}, {420, 110}, {107, 31, 86, 255}, [self] {
    if (self && self->up_ && self->ad_.onClicked) self->ad_.onClicked();
  });
  closeButton_ = Ref<Object>(&addButton(full, "Close", ad_.rewarded ? "Skip" : "Close", {0, 0}, {220, 110},
                                        {60, 40, 60, 255}, [self] {
                                          if (self) self->close();
                                        }));
  // Anchor and pivot are all the top right corner, so the offset puts the button's own corner 40
  // units left of and 60 below the screen's.
  closeButton_->anchorMin = closeButton_->anchorMax = closeButton_->pivot = {1, 1};
  closeButton_->localPosition = {-40, -60, 0};
  // The back key does what the ad's own close button does, and only while it
  // is offered; nothing under the ad hears it.
  full.addComponent<KeyPanel>().backButton = Ref<Button>(closeButton_->getComponent<Button>());
  full_ = Ref<Object>(&full);
  refreshTexts();
  log("Ad screen: showing the " + ad_.format + " test ad of " + ad_.network + ".");
  if (ad_.onShown) ad_.onShown();
  return true;
}

// A rewarded ad can be left at any moment, forfeiting the reward if it is early. Any other waits:
// with closableAfter 3 the answer is false at 2.9 s and true at 3.
bool AdScreen::closeOffered() const { return up_ && (ad_.rewarded || elapsed_ >= ad_.closableAfter); }

void AdScreen::close() {
  if (!closeOffered()) return;
  finish();
}

// Order matters here. up_ is cleared and ad_ moved into a local before onClosed runs, so the
// callback may show the next ad at once without being refused and without replacing the function
// that is still running. rewardGiven_ keeps its value for the log line, and showFullScreen()
// resets it.
void AdScreen::finish() {
  up_ = false;
  Engine::current().releasePause(*this);
  if (Object* f = full_.get()) Engine::current().destroy(*f);
  full_.reset();
  countdown_.reset();
  closeButton_.reset();
  FullScreenAd ad = std::move(ad_);
  ad_ = FullScreenAd{};
  log("Ad screen: " + ad.format + " ad of " + ad.network + (rewardGiven_ || !ad.rewarded ? " closed." : " closed before its reward."));
  if (ad.onClosed) ad.onClosed();
}

// A rewarded ad keeps its button and only relabels it from Skip to Close; any other ad hides the
// button until the wait is over. showFullScreen() calls this too, so the texts are right before
// the first update().
void AdScreen::refreshTexts() {
  Text* t = countdown_.get();
  if (!t) return;
  if (ad_.rewarded) {
    t->text = rewardGiven_ ? "Reward earned!" : "Reward in " + std::to_string(secondsLeft(ad_.lengthSeconds, elapsed_)) + " s";
    if (Object* c = closeButton_.get())
      if (auto* label = c->find("Label")) label->getComponent<Text>()->text = rewardGiven_ ? "Close" : "Skip";
  } else {
    const bool closable = elapsed_ >= ad_.closableAfter;
    t->text = closable ? "" : "Close in " + std::to_string(secondsLeft(ad_.closableAfter, elapsed_)) + " s";
    if (Object* c = closeButton_.get()) c->setActive(closable);
  }
}

void AdScreen::update() {
  if (!up_) return;
  elapsed_ += Engine::current().clock().realDeltaTime;
  // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
  // slightly less than 1. rewardGiven_ is set before the callback, so the reward is reported once
  // per ad.
  if (ad_.rewarded && !rewardGiven_ && elapsed_ + 1e-6 >= ad_.lengthSeconds) {
    rewardGiven_ = true;
    if (ad_.onRewardEarned) ad_.onRewardEarned();
  }
  refreshTexts();
  // Headless: a rewarded ad lingers half a second on its reward, as a player would.
  const double end = ad_.rewarded && ad_.lengthSeconds > 0 ? ad_.lengthSeconds + 0.5 : ad_.lengthSeconds;
  if (gEndsByItself && elapsed_ + 1e-6 >= end) finish();
}

// The strip starts hidden and appears only through setBannerVisible(). A 320x50 dp banner becomes
// 960x150 canvas units.
AdScreen::BannerId AdScreen::addBanner(BannerAd banner) {
  const BannerId id = nextId_++;
  Object& o = *object().createChild("Banner" + std::to_string(id));
  o.anchorMin = o.anchorMax = o.pivot = banner.anchor;
  o.size = {banner.sizeDp.x * kCanvasUnitsPerDp, banner.sizeDp.y * kCanvasUnitsPerDp};
  addImage(o, banner.background);
  Object& inner = *o.createChild("Creative");
  stretched(inner).size = {-12, -12};
  addImage(inner, {255, 198, 43, 255}, false);
  addLabel(inner, "Label",
           "Test ad - " + banner.network + " - " + banner.format + " " +
               std::to_string(static_cast<int>(banner.sizeDp.x)) + "x" +
               std::to_string(static_cast<int>(banner.sizeDp.y)),
           o.size.y * 0.3f, {0, 0}, {o.size.x - 40, o.size.y * 0.6f}, {40, 20, 40, 255});
  Ref<AdScreen> self(this);
  // Looks the strip up by id at the moment of the tap, so one that has been removed or hidden
  // gives no click.
  o.addComponent<Button>().addListener([self, id] {
    if (!self) return;
    for (const Strip& s : self->strips_)
      if (s.id == id && s.visible && s.ad.onClicked) s.ad.onClicked();
  });
  o.setActive(false);
  strips_.push_back(Strip{id, std::move(banner), Ref<Object>(&o), false});
  return id;
}

void AdScreen::setBannerVisible(BannerId id, bool visible) {
  for (Strip& s : strips_)
    if (s.id == id) {
      s.visible = visible;
      if (Object* o = s.object.get()) o->setActive(visible);
    }
}

void AdScreen::removeBanner(BannerId id) {
  std::erase_if(strips_, [id](Strip& s) {
    if (s.id != id) return false;
    if (Object* o = s.object.get()) Engine::current().destroy(*o);
    return true;
  });
}

std::size_t AdScreen::visibleBanners() const {
  std::size_t n = 0;
  for (const Strip& s : strips_) n += s.visible ? 1 : 0;
  return n;
}

// "fullScreen" is present even with no ad up, as null. "length" is the countdown that applies to
// the ad: to the reward for a rewarded one, to the close button otherwise.
nlohmann::ordered_json AdScreen::describe() const {
  nlohmann::ordered_json out;
  if (up_) {
    out["fullScreen"] = {{"network", ad_.network},
                         {"format", ad_.format},
                         {"elapsed", std::round(elapsed_ * 100) / 100},
                         {"length", ad_.rewarded ? ad_.lengthSeconds : ad_.closableAfter},
                         {"closeOffered", closeOffered()},
                         {"rewardEarned", rewardGiven_}};
  } else {
    out["fullScreen"] = nullptr;
  }
  auto banners = nlohmann::ordered_json::array();
  for (const Strip& s : strips_)
    banners.push_back({{"path", s.object ? s.object->path() : ""},
                       {"network", s.ad.network},
                       {"format", s.ad.format},
                       {"sizeDp", {s.ad.sizeDp.x, s.ad.sizeDp.y}},
                       {"anchor", {s.ad.anchor.x, s.ad.anchor.y}},
                       {"visible", s.visible}});
  out["banners"] = banners;
  return out;
}

void registerAdScreenComponents() { registerComponent<AdScreen>("AdScreen"); }

}  // namespace engine
