/*
 * Imitates an ad network from settings that say how often a load fills, how long it takes, which
 * error it gives and how long the ad runs. A load queues a delayed report on the core's network
 * thread, which draws the fill and calls the ad's callbacks there. Strips and full-screen ads are
 * drawn through AdScreen on the main thread, and what happens on them goes back to the network
 * thread as further reports. Each ad object shares an AdState with its pending reports; its lock
 * and flags decide whether a report may still run and whether a full-screen ad can be shown.
 */
#include "platform/sim/simulated_ads.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/services/config.h"
#include "platform/sim/ad_screen.h"

namespace engine {
namespace {

constexpr const char* kFormatMembers[] = {"fill", "latency", "errorCode", "length"};

// Writes into `f` member by member, so a failure can leave earlier members already changed.
// merge() therefore passes a copy, and setFormatValue() passes a single member. `error` is set on
// each failure.
bool readFormat(SimulatedFormat& f, const nlohmann::json& j, const std::string& where, std::string& error) {
  if (!j.is_object()) {
    error = where + " must be an object with fill, latency, errorCode, length";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    const bool known = std::find(std::begin(kFormatMembers), std::end(kFormatMembers), key) != std::end(kFormatMembers);
    // errorCode must be written as an integer: 3 is taken, 3.0 is refused.
    if (!known || !value.is_number() || (key == "errorCode" && !value.is_number_integer())) {
      error = where + "." + key + (known ? " must be a number" : " is not fill, latency, errorCode or length");
      return false;
    }
    const double v = value.get<double>();
    if (key == "fill") {
      if (v < 0 || v > 1) {
        error = where + ".fill must lie in 0..1";
        return false;
      }
      f.fill = static_cast<float>(v);
    } else if (key == "errorCode") {
      f.errorCode = value.get<int>();
    } else {
      if (v < 0) {
        error = where + "." + key + " must not be negative";
        return false;
      }
      (key == "latency" ? f.latency : f.length) = static_cast<float>(v);
    }
  }
  return true;
}

}  // namespace

// --- settings ---

SimulatedNetworkSettings SimulatedNetworkSettings::directDefaults() {
  // Loads within a second or two; some fail, so the retries and the hand-over run.
  SimulatedNetworkSettings s;
  s.initSeconds = 0.4f;
  // Each row reads fill, latency, errorCode, length: a banner load succeeds 7 times in 10, answers
  // after 0.8 s and otherwise fails with 3, "No fill" in directErrorMessage().
  s.formats["banner"] = {0.7f, 0.8f, 3, 0};
  s.formats["interstitial"] = {0.8f, 1.2f, 3, 5};
  s.formats["rewarded"] = {0.8f, 1.5f, 3, 8};
  s.formats["appOpen"] = {0.9f, 1.0f, 3, 4};
  return s;
}

SimulatedNetworkSettings SimulatedNetworkSettings::mediationDefaults() {
  SimulatedNetworkSettings s;
  s.initSeconds = 0.6f;
  // The keys inserted here also fix which formats exist, since merge() and setFormatValue() accept
  // only those already in the map. "mrec" is known here but not to the direct network; "appOpen"
  // is the reverse.
  s.formats["banner"] = {0.9f, 1.0f, mediation_error::kNoFill, 0};
  s.formats["mrec"] = {0.9f, 1.0f, mediation_error::kNoFill, 0};
  s.formats["interstitial"] = {0.7f, 1.4f, mediation_error::kNoFill, 5};
  s.formats["rewarded"] = {0.7f, 1.6f, mediation_error::kNoFill, 8};
  s.formats["rewardedInterstitial"] = {0.7f, 1.6f, mediation_error::kNoFill, 8};
  return s;
}

// Null for an unknown name. Otherwise it points into the map, so a caller sharing the settings
// between threads must keep its lock while using it.
SimulatedFormat* SimulatedNetworkSettings::format(std::string_view name) {
  auto it = formats.find(std::string(name));
  return it == formats.end() ? nullptr : &it->second;
}

// Expects an object, which applyConfig() tests beforehand. Members left out keep their values:
// {"banner": {"fill": 1}} leaves the latency alone. One bad key drops the rest too, so
// {"initSeconds": 1, "foo": {}} does not change initSeconds.
bool SimulatedNetworkSettings::merge(const nlohmann::json& j, std::string& error) {
  SimulatedNetworkSettings next = *this;  // all or nothing
  for (const auto& [key, value] : j.items()) {
    if (key == "initSeconds") {
      if (!value.is_number() || value.get<double>() < 0) {
        error = "initSeconds must be a number of seconds";
        return false;
      }
      next.initSeconds = value.get<float>();
    } else if (SimulatedFormat* f = next.format(key)) {
      if (!readFormat(*f, value, key, error)) return false;
    } else {
      std::string known;
      for (const auto& [name, _] : formats) known += " " + name;
      error = "'" + key + "' is not initSeconds or one of the formats:" + known;
      return false;
    }
  }
  *this = std::move(next);
  return true;
}

// A missing key is no error and leaves the settings as they are; a bad value does the same but is
// logged. An empty `error` can only mean that the value was not an object, because merge() fills
// it whenever it fails.
void SimulatedNetworkSettings::applyConfig(const Config& config, std::string_view key) {
  const nlohmann::json* j = config.find(key);
  if (!j) return;
  std::string error;
  if (!j->is_object() || !merge(*j, error))
    log("Config " + std::string(key) + " ignored: " + (error.empty() ? "it must be an object" : escapeForLog(error)) + ".");
}

// Uses the shape that merge() reads, so a dump can be edited and merged back.
nlohmann::json SimulatedNetworkSettings::toJson() const {
  nlohmann::json j = {{"initSeconds", initSeconds}};
  for (const auto& [name, f] : formats)
    j[name] = {{"fill", f.fill}, {"latency", f.latency}, {"errorCode", f.errorCode}, {"length", f.length}};
  return j;
}

// --- the shared core ---

SimulatedNetworkCore::SimulatedNetworkCore(std::string name, Pacing pacing, std::uint64_t seed,
                                           MainLoopQueue& mainLoop, SimulatedNetworkSettings settings)
    : name_(std::move(name)), mainLoop_(mainLoop), settings_(std::move(settings)), random_(seed),
      thread_(name_ + " ad network", pacing) {}

SimulatedNetworkSettings SimulatedNetworkCore::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void SimulatedNetworkCore::setSettings(SimulatedNetworkSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

// Wraps the value in a one-member object so that readFormat() applies the same checks as for the
// config: "fill" at 1.5 returns false and changes nothing. errorCode is cast to int first because
// readFormat() takes no fraction there. The error text is dropped; the caller learns only that it
// failed.
bool SimulatedNetworkCore::setFormatValue(std::string_view format, std::string_view member, double value) {
  std::lock_guard lock(mutex_);
  SimulatedFormat* f = settings_.format(format);
  if (!f) return false;
  std::string error;
  return readFormat(*f, nlohmann::json{{std::string(member), member == "errorCode" ? nlohmann::json(static_cast<int>(value)) : nlohmann::json(value)}},
                    std::string(format), error);
}

// Returns a value, so no pointer into settings_ escapes the lock; the copy is needed because
// format() is not const. An unknown format gives a default SimulatedFormat.
SimulatedFormat SimulatedNetworkCore::formatSettings(std::string_view format) const {
  std::lock_guard lock(mutex_);
  SimulatedNetworkSettings copy = settings_;
  const SimulatedFormat* f = copy.format(format);
  return f ? *f : SimulatedFormat{};
}

// A fill of 1 or 0 is settled without a draw, which makes it exact and leaves the random sequence
// where it was. random_ is not covered by mutex_; the calls in the ad objects below are all made
// from tasks on the network thread, and new ones should be too.
bool SimulatedNetworkCore::drawFill(std::string_view format) {
  const float fill = formatSettings(format).fill;
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  return random_.value01() < fill;
}

std::uint64_t SimulatedNetworkCore::reportsMade() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

void SimulatedNetworkCore::countReport() {
  std::lock_guard lock(mutex_);
  ++reports_;
}

std::uint64_t SimulatedNetworkCore::rewardReports() const {
  std::lock_guard lock(mutex_);
  return rewardReports_;
}

void SimulatedNetworkCore::countRewardReport() {
  std::lock_guard lock(mutex_);
  ++rewardReports_;
}

// --- where strips sit ---

namespace {

// Anchors run 0..1 from the bottom left, so TopLeft is {0, 1}. The return after the switch puts a
// value outside the enum at the top centre.
Vec2 anchorOf(DirectAdPosition p) {
  switch (p) {
    case DirectAdPosition::Top: return {0.5f, 1};
    case DirectAdPosition::Bottom: return {0.5f, 0};
    case DirectAdPosition::TopLeft: return {0, 1};
    case DirectAdPosition::TopRight: return {1, 1};
    case DirectAdPosition::BottomLeft: return {0, 0};
    case DirectAdPosition::BottomRight: return {1, 0};
    case DirectAdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 1};
}

// The lock and liveness of one ad object. Its reports run under the lock, so
// destroying the object (which takes the lock) waits for a report in flight
// and stops later ones.
struct AdState {
  std::mutex mutex;
  bool alive = true;
  bool loaded = false;
  std::uint64_t generation = 0;  // a newer load makes older reports stale
};

// Runs `report` on the network thread if the ad still exists then.
void reportFrom(SimulatedNetworkCore& core, const std::shared_ptr<AdState>& state, std::function<void()> report,
                double delay = 0) {
  // The task holds the core by plain pointer: the core owns the thread, so a shared pointer in the
  // thread's queue would let the two keep each other alive.
  SimulatedNetworkCore* c = &core;
  core.thread().runAfter(delay, [c, state, report = std::move(report)] {
    std::lock_guard lock(state->mutex);
    if (!state->alive) return;
    c->countReport();
    report();
  });
}

// Once this returns, tasks still queued find `alive` false and leave without calling their report.
// That is what lets reports capture the ad's bare `this`.
void kill(AdState& state) {
  std::lock_guard lock(state.mutex);
  state.alive = false;
}

// Puts a full-screen ad on the screen and wires its moments to reports.
struct FullScreenReports {
  // An empty `reward` marks an ad that gives none; SimFullScreen::show() derives the rewarded flag
  // from it.
  std::function<void()> shown, clicked, reward, closed;
};

// Call on the main thread, since it works on the AdScreen. The close button never waits longer
// than the ad lasts: a length of 5 offers it after 3 s, a length of 2 after 2 s. False means
// another full-screen ad is up, and none of the reports will be called.
bool present(const std::string& network, const std::string& format, const SimulatedFormat& f, bool rewarded,
             FullScreenReports reports) {
  FullScreenAd ad;
  ad.network = network;
  ad.format = format;
  ad.lengthSeconds = f.length;
  ad.closableAfter = std::min(3.0, static_cast<double>(f.length));
  ad.rewarded = rewarded;
  ad.onShown = std::move(reports.shown);
  ad.onClicked = std::move(reports.clicked);
  ad.onRewardEarned = std::move(reports.reward);
  ad.onClosed = std::move(reports.closed);
  return AdScreen::current().showFullScreen(std::move(ad));
}

constexpr int kDirectNotReady = 4;      // "ad not ready" in our direct network's words
constexpr int kDirectAlreadyShowing = 5;

// Serves failed loads and failed shows alike. The settings may hold any integer as errorCode, so
// an unlisted 42 becomes "Error 42".
std::string directErrorMessage(int code) {
  switch (code) {
    case 0: return "Internal error";
    case 1: return "Invalid request";
    case 2: return "Network error";
    case 3: return "No fill";
    case kDirectNotReady: return "The ad is not ready";
    case kDirectAlreadyShowing: return "Another full-screen ad is showing";
    default: return "Error " + std::to_string(code);
  }
}

// --- direct network ad objects ---

class SimBannerView : public DirectBannerView {
 public:
  SimBannerView(std::shared_ptr<SimulatedNetworkCore> core, SimulatedDirectNetwork& net, std::string unit,
                DirectAdSize size, DirectAdPosition position)
      : core_(std::move(core)), net_(net), unit_(std::move(unit)), size_(size), position_(position) {}
  // No screen work here: the owner may be going down with the whole tree.
  ~SimBannerView() override { kill(*state_); }

  // Each load raises the generation and its report remembers the number. If a second load starts
  // before the first has reported, the first finds 2 where it expects 1 and leaves silently, so
  // only the newest load is answered.
  void loadAd(const DirectAdRequest& request) override {
    net_.recordRequest({"banner", unit_, request.keywords});
    std::uint64_t gen;
    {
      std::lock_guard lock(state_->mutex);
      gen = ++state_->generation;
    }
    const SimulatedFormat f = core_->formatSettings("banner");
    // A shared copy, so the task posted to the main loop can still use the strip's state if the
    // view has gone by then.
    auto ui = ui_;
    reportFrom(*core_, state_, [this, gen, ui] {
      // reportFrom() already holds state_->mutex here, so generation and loaded are used without
      // locking; taking the lock again would deadlock.
      if (state_->generation != gen) return;
      if (unit_.empty() || !core_->drawFill("banner")) {
        // A missing unit id is an invalid request, code 1, whatever the fill says, and it uses up
        // no random draw.
        const int code = unit_.empty() ? 1 : core_->formatSettings("banner").errorCode;
        onBannerAdLoadFailed(DirectAdError{code, directErrorMessage(code)});
        return;
      }
      state_->loaded = true;
      // The strip appears on the main loop, just before the report reaches the game.
      core_->mainLoop().post([ui] { ui->loaded = true; ui->refresh(); });
      onBannerAdLoaded();
    }, f.latency);
  }
  // Before the first load has arrived, show() and hide() only record the wish; refresh() applies
  // it once `loaded` is set.
  void show() override {
    ui_->hidden = false;
    ui_->refresh();
  }
  void hide() override {
    ui_->hidden = true;
    ui_->refresh();
  }
  void destroy() override {
    kill(*state_);
    ui_->remove();
  }

 private:
  // Main-thread side of the strip.
  struct Ui {
    BannerAd ad;
    // 0 means no strip yet; AdScreen numbers its banners from 1.
    AdScreen::BannerId strip = 0;
    bool loaded = false, hidden = false, removed = false;
    // Creates the strip on the first refresh after a load and reuses it for later loads. The
    // visibility call is needed even for a new strip, because addBanner() leaves it hidden.
    void refresh() {
      if (removed || !loaded) return;
      if (!strip) strip = AdScreen::current().addBanner(ad);
      AdScreen::current().setBannerVisible(strip, !hidden);
    }
    // `removed` stays set, so a refresh still waiting in the main loop draws nothing. find() is
    // used instead of current() so that taking a strip down never creates a screen.
    void remove() {
      if (removed) return;
      removed = true;
      if (AdScreen* s = AdScreen::find(); s && strip) s->removeBanner(strip);
    }
  };

  std::shared_ptr<SimulatedNetworkCore> core_;
  // Needed by loadAd() to record the request. Unlike core_, the network is not kept alive by the
  // ad, so no load may start after it is gone.
  SimulatedDirectNetwork& net_;
  const std::string unit_;
  DirectAdSize size_;
  DirectAdPosition position_;
  std::shared_ptr<AdState> state_ = std::make_shared<AdState>();
  // Must stay declared after core_, size_, position_ and state_: members are initialised in
  // declaration order, and makeUi() reads all four.
  std::shared_ptr<Ui> ui_ = makeUi();

  std::shared_ptr<Ui> makeUi() {
    auto ui = std::make_shared<Ui>();
    ui->ad.network = "Direct";
    ui->ad.sizeDp = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
    ui->ad.anchor = anchorOf(position_);
    ui->ad.background = {30, 30, 30, 255};
    auto state = state_;
    SimulatedNetworkCore* core = core_.get();
    // The tap arrives on the main thread and is only queued here; `this` is not used until the
    // report has found the ad alive.
    ui->ad.onClicked = [core, state, this] { reportFrom(*core, state, [this] { onAdClicked(); }); };
    return ui;
  }
};

// The full-screen formats share loading and presenting.
template <class Base>
class SimFullScreen : public Base {
 public:
  SimFullScreen(std::shared_ptr<SimulatedNetworkCore> core, SimulatedDirectNetwork& net, std::string unit,
                std::string format, std::string title)
      : core_(std::move(core)), net_(net), unit_(std::move(unit)), format_(std::move(format)),
        title_(std::move(title)) {}
  ~SimFullScreen() override { kill(*state_); }

  // Stops the reports but does not touch the screen: an ad already showing stays until it is
  // closed, and its close is then not reported.
  void destroy() override { kill(*state_); }

  void show() override {
    bool ready;
    {
      // Testing and clearing `loaded` under one lock lets each load be shown once; a second show()
      // fails with "not ready" until another load succeeds.
      std::lock_guard lock(state_->mutex);
      ready = state_->alive && state_->loaded;
      state_->loaded = false;  // an ad is shown once
    }
    if (!ready) {
      failToPresent(kDirectNotReady);
      return;
    }
    SimulatedNetworkCore* core = core_.get();
    auto state = state_;
    FullScreenReports r;
    r.shown = [core, state, this] {
      // One report carries all three calls, so they arrive in this order with no other report
      // between them, and reportsMade() rises by one.
      reportFrom(*core, state, [this] {
        this->onAdFullScreenContentOpened();
        this->onAdImpressionRecorded();
        this->onAdPaid(DirectAdValue{"USD", 1500});
      });
    };
    r.closed = [core, state, this] { reportFrom(*core, state, [this] { this->onAdFullScreenContentClosed(); }); };
    // Compiled only for bases that declare onUserEarnedReward; for the others `reward` stays
    // empty.
    if constexpr (requires(Base& b) { b.onUserEarnedReward; }) {
      r.reward = [core, state, this] {
        reportFrom(*core, state, [this, core] {
          core->countRewardReport();
          this->onUserEarnedReward(DirectReward{"coins", 1});
        });
      };
    }
    // Read before the call below, because moving `r` there may empty it.
    const bool rewarded = static_cast<bool>(r.reward);
    // When another ad is up, this one has already given up its `loaded` flag, so it must be loaded
    // again before it can be shown.
    if (!present("Direct", title_, core_->formatSettings(format_), rewarded, std::move(r)))
      failToPresent(kDirectAlreadyShowing);
  }

  // Loaded from the start (app-open ads arrive loaded).
  void markLoaded() {
    std::lock_guard lock(state_->mutex);
    state_->loaded = true;
  }

 protected:
  // Clears `loaded` at once, so show() fails while a reload is under way even if the previous ad
  // was never shown. As with banners, a newer load silences the report of an older one.
  void startLoad(const DirectAdRequest& request) {
    net_.recordRequest({format_, unit_, request.keywords});
    std::uint64_t gen;
    {
      std::lock_guard lock(state_->mutex);
      state_->loaded = false;
      gen = ++state_->generation;
    }
    reportFrom(*core_, state_, [this, gen] {
      if (state_->generation != gen) return;
      if (unit_.empty() || !core_->drawFill(format_)) {
        const int code = unit_.empty() ? 1 : core_->formatSettings(format_).errorCode;
        if constexpr (requires(Base& b) { b.onAdFailedToLoad; })
          this->onAdFailedToLoad(DirectAdError{code, directErrorMessage(code)});
        return;
      }
      state_->loaded = true;
      if constexpr (requires(Base& b) { b.onAdLoaded; }) this->onAdLoaded();
    }, core_->formatSettings(format_).latency);
  }

  // Queued like the other outcomes, so the game hears of a refused show on the network thread and
  // not from inside show().
  void failToPresent(int code) {
    reportFrom(*core_, state_, [this, code] {
      this->onAdFullScreenContentFailed(DirectAdError{code, directErrorMessage(code)});
    });
  }

  std::shared_ptr<SimulatedNetworkCore> core_;
  SimulatedDirectNetwork& net_;
  const std::string unit_;
  // format_ is the key into the settings and the request records, such as "rewarded"; title_ is
  // the wording drawn on the ad, such as "Rewarded video".
  const std::string format_;
  const std::string title_;
  std::shared_ptr<AdState> state_ = std::make_shared<AdState>();
};

class SimInterstitial : public SimFullScreen<DirectInterstitialAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void loadAd(const DirectAdRequest& request) override { startLoad(request); }
};

class SimRewarded : public SimFullScreen<DirectRewardedAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void loadAd(const DirectAdRequest& request) override { startLoad(request); }
};

// Has no loadAd() of its own: loadAppOpenAd() does the waiting and calls markLoaded() before
// handing the ad over.
class SimAppOpen : public SimFullScreen<DirectAppOpenAd> {
 public:
  using SimFullScreen::SimFullScreen;
};

}  // namespace

// --- the direct network ---

SimulatedDirectNetwork::SimulatedDirectNetwork(Pacing pacing, std::uint64_t seed, MainLoopQueue& mainLoop,
                                               SimulatedNetworkSettings settings)
    : core_(std::make_shared<SimulatedNetworkCore>("Direct", pacing, seed ^ 0xD1EC7ull, mainLoop,
                                                   std::move(settings))) {}

// The ad objects it made may outlive it (they hold the core): its thread
// stops with it all the same, so no report runs once the network is gone.
SimulatedDirectNetwork::~SimulatedDirectNetwork() { core_->thread().stop(); }

// No AdState is involved, as there is no ad object to outlive; the plain core pointer holds
// because the destructor stops the thread. An empty handler is allowed, and the report is still
// counted.
void SimulatedDirectNetwork::initialize(SdkCallback<DirectInitStatus>::Handler onComplete) {
  SimulatedNetworkCore* core = core_.get();
  core_->thread().runAfter(core_->settings().initSeconds, [core, onComplete = std::move(onComplete)] {
    core->countReport();
    if (onComplete) onComplete(DirectInitStatus{"Direct network ready (simulated)"});
  });
}

std::unique_ptr<DirectBannerView> SimulatedDirectNetwork::createBannerView(const std::string& adUnitId,
                                                                           DirectAdSize size,
                                                                           DirectAdPosition position) {
  return std::make_unique<SimBannerView>(core_, *this, adUnitId, size, position);
}

std::unique_ptr<DirectInterstitialAd> SimulatedDirectNetwork::createInterstitialAd(const std::string& adUnitId) {
  return std::make_unique<SimInterstitial>(core_, *this, adUnitId, "interstitial", "Interstitial");
}

std::unique_ptr<DirectRewardedAd> SimulatedDirectNetwork::createRewardedAd(const std::string& adUnitId) {
  return std::make_unique<SimRewarded>(core_, *this, adUnitId, "rewarded", "Rewarded video");
}

void SimulatedDirectNetwork::loadAppOpenAd(const std::string& adUnitId, DirectOrientation, const DirectAdRequest& request,
                                           AppOpenLoaded onLoaded) {
  recordRequest({"appOpen", adUnitId, request.keywords});
  // Made here, on the main thread, so that its last owner is never the network thread.
  auto ad = std::make_shared<SimAppOpen>(core_, *this, adUnitId, "appOpen", "App open");
  SimulatedNetworkCore* c = core_.get();
  // Needs no generation check, since each call makes its own ad and no load can replace another.
  core_->thread().runAfter(core_->formatSettings("appOpen").latency, [c, ad, adUnitId, onLoaded] {
    c->countReport();
    if (adUnitId.empty() || !c->drawFill("appOpen")) {
      const int code = adUnitId.empty() ? 1 : c->formatSettings("appOpen").errorCode;
      const DirectAdError error{code, directErrorMessage(code)};
      // Exactly one of the two arguments is set. The error is a local, so the handler must copy
      // what it wants to keep.
      onLoaded(nullptr, &error);
      return;
    }
    ad->markLoaded();
    onLoaded(ad, nullptr);
  });
}

// Returns a copy taken under the lock, so a caller can walk it while further loads are recorded.
std::vector<SimulatedDirectNetwork::RequestRecord> SimulatedDirectNetwork::requests() const {
  std::lock_guard lock(requestsMutex_);
  return requests_;
}

void SimulatedDirectNetwork::recordRequest(RequestRecord r) {
  std::lock_guard lock(requestsMutex_);
  requests_.push_back(std::move(r));
}

// Null when the installed network is not the simulated one, so callers must test the result; the
// mediation version below behaves alike.
SimulatedDirectNetwork* simulatedDirectAds() { return dynamic_cast<SimulatedDirectNetwork*>(&directAds()); }
SimulatedMediationNetwork* simulatedMediationAds() {
  return dynamic_cast<SimulatedMediationNetwork*>(&mediationAds());
}

}  // namespace engine
