/*
 * Plays a mediation ad network without a real one: calls on the network object are answered later
 * by events raised from a worker thread. A load waits its configured latency, draws whether it
 * fills and reports the result, while a show hands callbacks to the ad screen, which turn into
 * events on the same worker thread. Banners and MRECs go through a second path, where a strip's
 * wanted visibility and its load result are kept apart and joined on the main thread. The shared
 * state sits behind one mutex, which is released before events are raised. Full-screen loads need
 * a finished initialisation first.
 */
#include <map>

#include "platform/core/log.h"
#include "platform/sim/ad_screen.h"
#include "platform/sim/simulated_ads.h"

namespace engine {

// These strings are the keys for looking up a format's settings and also appear in the recorded
// calls, as in "load interstitial X", so changing one affects both uses. The return after the
// switch is reached only by a value outside the listed formats.
const char* simulatedFormatName(MediationFormat format) {
  switch (format) {
    case MediationFormat::Banner: return "banner";
    case MediationFormat::MRec: return "mrec";
    case MediationFormat::Interstitial: return "interstitial";
    case MediationFormat::Rewarded: return "rewarded";
    case MediationFormat::RewardedInterstitial: return "rewardedInterstitial";
  }
  return "banner";
}

namespace {

const char* titleOf(MediationFormat format) {
  switch (format) {
    case MediationFormat::Interstitial: return "Interstitial";
    case MediationFormat::Rewarded: return "Rewarded video";
    case MediationFormat::RewardedInterstitial: return "Rewarded interstitial";
    case MediationFormat::MRec: return "MREC";
    case MediationFormat::Banner: return "Banner";
  }
  return "Ad";
}

// Changes only the network name reported with an ad, not whether it fills. The two tests may share
// the middle underscore, so "ENTER_HERE" also counts as a placeholder.
bool isPlaceholder(const std::string& unit) { return unit.starts_with("ENTER_") && unit.ends_with("_HERE"); }

// The enum value indexes the table directly, so the enumerators must run from 0 to 8 in the order
// of these entries. For example value 3 gives {0.5, 0.5}, the centre. A tenth position would read
// past the end unless the table grows with it.
Vec2 anchorOf(MediationBannerPosition p) {
  constexpr Vec2 anchors[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
  return anchors[static_cast<int>(p)];
}

}  // namespace

// Shared by the network object, its thread's tasks and its main-loop work.
struct SimulatedMediationNetwork::State {
  using Key = std::pair<int, std::string>;
  // Load state of one full-screen ad unit. Asking for a load clears `ready` and raises
  // `generation`, and the load's report may set `ready` only if the generation is still its own.
  struct Unit {
    bool ready = false;
    std::uint64_t generation = 0;
  };
  // Banners and MRECs; `loaded` is written by the network thread, the rest
  // on the main thread only.
  struct Strip {
    // Placement and colour are read when the strip is first put on the screen.
    MediationBannerPosition position = MediationBannerPosition::TopCenter;
    Color background{0, 0, 0, 255};
    bool loaded = false;
    // What the caller last asked for, kept even while nothing is loaded, so a show that comes
    // before the load finishes is not lost.
    bool visible = false;
    // Set the first time the strip is both visible and loaded. Hiding does not clear it, so hiding
    // and showing again reports no second payment.
    bool paid = false;
    // 0 until the strip has been added to the ad screen.
    AdScreen::BannerId id = 0;
  };

  std::mutex mutex;
  // Turned off by the destructor. Queued work holds its own share of this state, so it can still
  // read the flag when the network object is gone.
  bool alive = true;
  bool initialized = false;
  std::string sdkKey;  // never logged
  std::string userId;
  // Both maps are keyed by format and unit id together, so one id used for two formats has two
  // separate entries.
  std::map<Key, Unit> units;
  std::map<Key, Strip> strips;
  std::vector<std::string> calls;
};

namespace {
// Takes the mutex itself, so the caller must not already hold it.
bool isAlive(SimulatedMediationNetwork::State& state) {
  std::lock_guard lock(state.mutex);
  return state.alive;
}
}  // namespace

SimulatedMediationNetwork::SimulatedMediationNetwork(Pacing pacing, std::uint64_t seed, MainLoopQueue& mainLoop,
                                                     SimulatedNetworkSettings settings)
    : state_(std::make_shared<State>()),
      core_(std::make_shared<SimulatedNetworkCore>("Mediation", pacing, seed ^ 0x3ED1Aull, mainLoop,
                                                   std::move(settings))) {}

// The flag goes down before the thread stops, so a queued task that starts in between returns
// without raising its event. Work already posted to the main loop can outlive this object; it
// finds the flag down in the state it shares and does nothing.
SimulatedMediationNetwork::~SimulatedMediationNetwork() {
  {
    std::lock_guard lock(state_->mutex);
    state_->alive = false;
  }
  core_->thread().stop();  // no task runs after this
}

// Takes the mutex, which is not recursive, so it must be called before the caller's own locked
// block, as the methods below do.
void SimulatedMediationNetwork::record(std::string call) {
  std::lock_guard lock(state_->mutex);
  state_->calls.push_back(std::move(call));
}

std::vector<std::string> SimulatedMediationNetwork::calls() const {
  std::lock_guard lock(state_->mutex);
  return state_->calls;
}

bool SimulatedMediationNetwork::initialized() const {
  std::lock_guard lock(state_->mutex);
  return state_->initialized;
}

void SimulatedMediationNetwork::setSdkKey(const std::string& key) {
  std::lock_guard lock(state_->mutex);
  state_->sdkKey = key;
}

void SimulatedMediationNetwork::setUserId(const std::string& userId) {
  std::lock_guard lock(state_->mutex);
  state_->userId = userId;
  state_->calls.push_back("setUserId " + userId);
}

// Success is reported later from the network thread. A bad key ends here with a log line and no
// event, and `initialized` stays false, so later full-screen loads are ignored.
void SimulatedMediationNetwork::initializeSdk(const std::vector<std::string>& adUnitIds) {
  std::string key;
  {
    std::lock_guard lock(state_->mutex);
    // Copied so that the check and the log line run without holding the mutex.
    key = state_->sdkKey;
    state_->calls.push_back("initializeSdk " + std::to_string(adUnitIds.size()));
  }
  if (!isWellFormedSdkKey(key)) {
    // One line, and never the key itself: logs end up in bug reports.
    log(std::string("Mediation network: not initialised: the SDK key is ") + (key.empty() ? "missing" : "malformed") +
        " (it must be 86 letters, digits or underscores); set the ads manager's MediationSdkKey, or "
        "ads.mediationSdkKey in the --config file.");
    return;
  }
  auto state = state_;
  core_->thread().runAfter(core_->settings().initSeconds, [this, state] {
    {
      std::lock_guard lock(state->mutex);
      if (!state->alive) return;
      // Set before the event is raised, so a handler can start loading from inside
      // onSdkInitialized.
      state->initialized = true;
    }
    core_->countReport();
    onSdkInitialized(MediationSdkConfiguration{true});
  });
}

void SimulatedMediationNetwork::loadAd(MediationFormat format, const std::string& adUnitId) {
  record(std::string("load ") + simulatedFormatName(format) + " " + adUnitId);
  std::uint64_t generation;
  {
    std::lock_guard lock(state_->mutex);
    // Such a load gets no loadFailed event and leaves the unit's entry untouched, though the call
    // has already been recorded.
    if (!state_->initialized) {
      log(std::string("Mediation network: a ") + simulatedFormatName(format) +
          " load was asked for before the network was initialised; ignored.");
      return;
    }
    State::Unit& u = state_->units[{static_cast<int>(format), adUnitId}];
    // A new load gives up an ad that was ready: isAdReady answers false until this load reports.
    u.ready = false;
    generation = ++u.generation;
  }
  // The latency is fixed here, but the error code is read again when the report is due, so a
  // settings change during the wait can alter the code and not the wait.
  const SimulatedFormat f = core_->formatSettings(simulatedFormatName(format));
  auto state = state_;
  core_->thread().runAfter(f.latency, [this, state, format, adUnitId, generation] {
    // An empty id fails without using up a random draw, because the && stops at its first test.
    const bool filled = !adUnitId.empty() && core_->drawFill(simulatedFormatName(format));
    {
      std::lock_guard lock(state->mutex);
      State::Unit& u = state->units[{static_cast<int>(format), adUnitId}];
      // Drops a load that a newer one has replaced. If a unit is loaded twice before the first
      // report, the generations are 1 and 2; the first task finds 2, returns silently, and only
      // the second reports.
      if (!state->alive || u.generation != generation) return;
      u.ready = filled;
    }
    core_->countReport();
    // Raised with the mutex released, since a handler may call loadAd or isAdReady, which lock it
    // again.
    MediationAdEvents& e = events(format);
    if (filled) {
      e.loaded(adUnitId, MediationAdInfo{adUnitId, isPlaceholder(adUnitId) ? "Test network" : "Mediated", 0.002});
    } else {
      const int code = adUnitId.empty() ? mediation_error::kInvalidAdUnitId
                                        : core_->formatSettings(simulatedFormatName(format)).errorCode;
      e.loadFailed(adUnitId, MediationErrorInfo{code, mediationErrorCodeName(code)});
    }
  });
}

bool SimulatedMediationNetwork::isAdReady(MediationFormat format, const std::string& adUnitId) {
  std::lock_guard lock(state_->mutex);
  // Uses find rather than [], so asking about an unknown unit does not create an entry.
  auto it = state_->units.find({static_cast<int>(format), adUnitId});
  return it != state_->units.end() && it->second.ready;
}

// Failures are not returned to the caller but arrive as displayFailed events from the network
// thread.
void SimulatedMediationNetwork::showAd(MediationFormat format, const std::string& adUnitId) {
  record(std::string("show ") + simulatedFormatName(format) + " " + adUnitId);
  bool ready = false;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->units.find({static_cast<int>(format), adUnitId});
    if (it != state_->units.end()) {
      ready = it->second.ready;
      // Cleared before the screen is asked, so each filled load allows one attempt: a second show
      // without a new load reports kFullscreenAdNotReady.
      it->second.ready = false;  // shown once
    }
  }
  const MediationAdInfo info{adUnitId, isPlaceholder(adUnitId) ? "Test network" : "Mediated", 0.01};
  // Moves an event onto the network thread and counts it as one report, unless the network has
  // been shut down by then. Captures are by value because the ad's callbacks keep copies after
  // showAd has returned.
  auto report = [this, state = state_](std::function<void(SimulatedMediationNetwork&)> fn) {
    core_->thread().run([this, state, fn = std::move(fn)] {
      {
        std::lock_guard lock(state->mutex);
        if (!state->alive) return;
      }
      core_->countReport();
      fn(*this);
    });
  };
  auto failed = [report, format, adUnitId, info](int code) {
    report([=](SimulatedMediationNetwork& n) {
      n.events(format).displayFailed(adUnitId, MediationErrorInfo{code, mediationErrorCodeName(code)}, info);
    });
  };
  if (!ready) {
    failed(mediation_error::kFullscreenAdNotReady);
    return;
  }
  const SimulatedFormat f = core_->formatSettings(simulatedFormatName(format));
  FullScreenAd ad;
  ad.network = networkName();
  ad.format = titleOf(format);
  ad.lengthSeconds = f.length;
  // An ad of 5 seconds can be closed after 3, and one of 2 seconds after 2, so the close delay
  // never exceeds the ad's length.
  ad.closableAfter = std::min(3.0, static_cast<double>(f.length));
  ad.rewarded = format != MediationFormat::Interstitial;
  // Display and revenue go out in one task, in this order, and count as a single report.
  ad.onShown = [report, format, adUnitId, info] {
    report([=](SimulatedMediationNetwork& n) {
      n.events(format).displayed(adUnitId, info);
      n.events(format).revenuePaid(adUnitId, info);
    });
  };
  ad.onClicked = [report, format, adUnitId, info] {
    report([=](SimulatedMediationNetwork& n) { n.events(format).clicked(adUnitId, info); });
  };
  if (ad.rewarded)
    ad.onRewardEarned = [report, format, adUnitId, info] {
      report([=](SimulatedMediationNetwork& n) {
        // Rewarded interstitials raise the reward event too but are left out of this counter.
        if (format == MediationFormat::Rewarded) n.core().countRewardReport();
        n.events(format).receivedReward(adUnitId, MediationReward{"coins", 1}, info);
      });
    };
  ad.onClosed = [report, format, adUnitId, info] {
    report([=](SimulatedMediationNetwork& n) { n.events(format).hidden(adUnitId, info); });
  };
  // The screen refuses the ad by returning false. `failed` holds its own copy of `report`, so
  // moving `ad` away does not affect it.
  if (!AdScreen::current().showFullScreen(std::move(ad))) failed(mediation_error::kFullscreenAdAlreadyShowing);
}

// --- banners and MRECs ---

void SimulatedMediationNetwork::placeStrip(MediationFormat format, const std::string& adUnitId,
                                           MediationBannerPosition position) {
  const State::Key key{static_cast<int>(format), adUnitId};
  {
    std::lock_guard lock(state_->mutex);
    State::Strip& s = state_->strips[key];
    s.position = position;
    // A strip made again under the same id counts as not loaded until the new load reports; its
    // wanted visibility, colour and screen id are kept.
    s.loaded = false;
  }
  // A banner loads as soon as it is made, shown or not.
  const SimulatedFormat f = core_->formatSettings(simulatedFormatName(format));
  auto state = state_;
  core_->thread().runAfter(f.latency, [this, state, format, adUnitId, key] {
    const bool filled = !adUnitId.empty() && core_->drawFill(simulatedFormatName(format));
    {
      std::lock_guard lock(state->mutex);
      if (!state->alive) return;
      state->strips[key].loaded = filled;
    }
    core_->countReport();
    MediationAdEvents& e = events(format);
    const MediationAdInfo info{adUnitId, isPlaceholder(adUnitId) ? "Test network" : "Mediated", 0.0005};
    if (filled) {
      // Screen work belongs on the main loop, so the network thread only posts it. Passing false
      // leaves the wanted visibility as it is, and the strip appears only if a show was asked for
      // earlier.
      core_->mainLoop().post([this, state, format, adUnitId] {
        if (isAlive(*state)) setStripVisible(format, adUnitId, false);
      });
      e.loaded(adUnitId, info);
    } else {
      const int code = adUnitId.empty() ? mediation_error::kInvalidAdUnitId
                                        : core_->formatSettings(simulatedFormatName(format)).errorCode;
      e.loadFailed(adUnitId, MediationErrorInfo{code, mediationErrorCodeName(code)});
    }
  });
}

// Main thread. `show` false only refreshes (after a load).
void SimulatedMediationNetwork::setStripVisible(MediationFormat format, const std::string& adUnitId, bool show) {
  const State::Key key{static_cast<int>(format), adUnitId};
  bool payNow = false;
  MediationBannerPosition position;
  Color background;
  bool visible, loaded;
  AdScreen::BannerId id;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->alive) return;
    auto it = state_->strips.find(key);
    if (it == state_->strips.end()) return;
    State::Strip& s = it->second;
    if (show) s.visible = true;
    visible = s.visible;
    loaded = s.loaded;
    position = s.position;
    background = s.background;
    id = s.id;
    // Decided under the lock, but reported at the end, after the strip has been made visible.
    if (visible && loaded && !s.paid) payNow = s.paid = true;
  }
  if (!loaded) return;
  AdScreen& screen = AdScreen::current();
  // The screen banner is made once and reused for later shows and hides. Running on one thread
  // keeps two calls from both seeing 0 and adding it twice.
  if (!id) {
    BannerAd ad;
    ad.network = networkName();
    ad.format = format == MediationFormat::MRec ? "MREC" : "Banner";
    ad.sizeDp = format == MediationFormat::MRec ? Vec2{300, 250} : Vec2{320, 50};
    ad.anchor = anchorOf(position);
    ad.background = background;
    ad.onClicked = [this, state = state_, format, adUnitId] {
      // Checked here before `core_` is touched, and again in the task, because the network may
      // shut down between the click and the task.
      if (!isAlive(*state)) return;
      core_->thread().run([this, state, format, adUnitId] {
        {
          std::lock_guard lock(state->mutex);
          if (!state->alive) return;
        }
        core_->countReport();
        events(format).clicked(adUnitId, MediationAdInfo{adUnitId, "Test network", 0});
      });
    };
    id = screen.addBanner(std::move(ad));
    // A fresh lock is possible because the one above ended with its block.
    std::lock_guard lock(state_->mutex);
    state_->strips[key].id = id;
  }
  screen.setBannerVisible(id, visible);
  if (payNow)
    core_->thread().run([this, state = state_, format, adUnitId] {
      {
        std::lock_guard lock(state->mutex);
        if (!state->alive) return;
      }
      core_->countReport();
      events(format).revenuePaid(adUnitId, MediationAdInfo{adUnitId, "Test network", 0.0005});
    });
}

void SimulatedMediationNetwork::createBanner(const std::string& adUnitId, MediationBannerPosition position) {
  record("createBanner " + adUnitId);
  placeStrip(MediationFormat::Banner, adUnitId, position);
}

void SimulatedMediationNetwork::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
  std::lock_guard lock(state_->mutex);
  // Creates the entry if there is none, so a colour set before createBanner is kept for it.
  state_->strips[{static_cast<int>(MediationFormat::Banner), adUnitId}].background = color;
}

void SimulatedMediationNetwork::showBanner(const std::string& adUnitId) {
  record("showBanner " + adUnitId);
  setStripVisible(MediationFormat::Banner, adUnitId, true);
}

void SimulatedMediationNetwork::hideBanner(const std::string& adUnitId) {
  record("hideBanner " + adUnitId);
  hideStrip(MediationFormat::Banner, adUnitId);
}

// Clears the wanted visibility even when nothing is on screen yet, so a load that finishes later
// does not bring the strip up. An unknown unit is ignored, and the screen is touched only if one
// exists and the strip was added to it.
void SimulatedMediationNetwork::hideStrip(MediationFormat format, const std::string& adUnitId) {
  AdScreen::BannerId id = 0;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->strips.find({static_cast<int>(format), adUnitId});
    if (it == state_->strips.end()) return;
    it->second.visible = false;
    id = it->second.id;
  }
  if (AdScreen* s = AdScreen::find(); s && id) s->setBannerVisible(id, false);
}

void SimulatedMediationNetwork::createMRec(const std::string& adUnitId, MediationBannerPosition position) {
  record("createMRec " + adUnitId);
  placeStrip(MediationFormat::MRec, adUnitId, position);
}

void SimulatedMediationNetwork::showMRec(const std::string& adUnitId) {
  record("showMRec " + adUnitId);
  setStripVisible(MediationFormat::MRec, adUnitId, true);
}

void SimulatedMediationNetwork::hideMRec(const std::string& adUnitId) {
  record("hideMRec " + adUnitId);
  hideStrip(MediationFormat::MRec, adUnitId);
}

}  // namespace engine
