#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;

std::unique_ptr<Object> makeWorldRoot(const char* name) {
  auto root = std::make_unique<Object>(name);
  return root;
}
}  // namespace

Engine::Engine() : sceneRoot_(makeWorldRoot("<scene>")), persistentRoot_(makeWorldRoot("<persistent>")) {
  for (Object* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    root->isWorldRoot_ = true;
    root->setLive(true);
    root->refreshActive();
  }
  previous_ = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Unloading is a teardown like any scene change: components get their
  // disable and destroy calls while the engine is still current.
  inFrame_ = true;  // a scene load asked for from onDestroy must not rebuild what is being torn down
  sceneRoot_->teardown();
  persistentRoot_->teardown();
  delayed_.clear();
  sceneRoot_.reset();
  persistentRoot_.reset();
  gCurrent = previous_;
}

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("No engine is running: create an engine::Engine first.");
  return *gCurrent;
}

bool Engine::hasCurrent() { return gCurrent != nullptr; }

void Engine::collectLive(Object& node, std::vector<Component*>& out) {
  if (!node.activeInHierarchy()) return;
  for (const auto& c : node.components()) out.push_back(c.get());
  for (const auto& ch : node.children()) collectLive(*ch, out);
}

void Engine::frame(double realDeltaSeconds) {
  inFrame_ = true;
  refreshPause();  // a holder destroyed last frame lets go now
  clock_.advance(realDeltaSeconds);
  queue_.drain(clock_);
  for (auto& hook : beforeUpdate_) hook();

  // The frame walks a snapshot of the live components. Objects created during
  // the walk join next frame; destroyed ones are only marked until commit, so
  // every pointer in the snapshot stays valid for the whole frame.
  // Walked again only when the tree changed shape since the last walk.
  std::vector<Component*> components = std::move(snapshot_);  // reuses last frame's capacity
  if (snapshotVersion_ != Object::shapeVersion() || components.empty()) {
    components.clear();
    collectLive(*sceneRoot_, components);
    collectLive(*persistentRoot_, components);
    snapshotVersion_ = Object::shapeVersion();
  }
  startAll(components);
  for (Component* c : components) {
    if (c->started_ && c->isActiveAndEnabled() && !c->object().isDestroyPending()) c->update();
  }
  for (Component* c : components) {
    if (!c->isDestroyed()) c->tickRoutines();
  }
  runDelayedCalls();
  for (auto& hook : afterUpdate_) hook();
  runAheadWork();
  snapshot_ = std::move(components);
  commitDestroys();
  // Still inside the frame: the new scene's awake and start cannot swap it
  // again. Its start steps run now, before the frame is drawn, so its first
  // picture already shows what they set (the saved coins, the drawn
  // opponent) rather than the scene file's placeholders.
  if (commitSceneLoad()) {
    components.clear();
    collectLive(*sceneRoot_, components);
    startAll(components);
    components.clear();
  }
  inFrame_ = false;
}

void Engine::runAheadWork() {
  if (!ahead_) return;
  // Held aside while it runs: the work may set another in its place.
  AheadWork work = std::move(ahead_);
  ahead_ = nullptr;
  const bool done = work();
  if (!done && !ahead_) ahead_ = std::move(work);
}

void Engine::startAll(const std::vector<Component*>& components) {
  for (Component* c : components) {
    if (!c->started_ && c->isActiveAndEnabled() && !c->object().isDestroyPending()) {
      c->started_ = true;
      c->start();
    }
  }
}

namespace {
void takeSooner(std::optional<double>& due, std::optional<double> s) {
  if (s && (!due || *s < *due)) due = s;
}
}  // namespace

void Engine::soonestIn(const Object& node, const FrameClock& clock, std::optional<double>& due) {
  if (!node.activeInHierarchy() || (due && *due <= 0)) return;
  for (const auto& c : node.components()) takeSooner(due, c->secondsUntilDue(clock));
  for (const auto& ch : node.children()) soonestIn(*ch, clock, due);
}

std::optional<double> Engine::secondsUntilDue() const {
  if (quit_ || pendingScene_ || ahead_ || !destroyQueue_.empty()) return 0.0;
  std::optional<double> due = queue_.secondsUntilDue(clock_);
  for (const DelayedCall& d : delayed_) {
    if (!d.target) continue;
    if (clock_.timeScale > 0) takeSooner(due, std::max(0.0, (d.due - clock_.time) / clock_.timeScale));
  }
  soonestIn(*sceneRoot_, clock_, due);
  soonestIn(*persistentRoot_, clock_, due);
  return due;
}

bool Engine::runFor(double seconds, double step, std::uint64_t maxFrames) {
  const double start = clock_.time;
  const double end = start + seconds;
  if (maxFrames == 0) {
    const double scale = timeScale_ > 0 ? timeScale_ : 1.0;
    maxFrames = static_cast<std::uint64_t>(std::ceil(seconds / (step * scale))) + 1;
  }
  std::uint64_t ran = 0;
  while (clock_.time + kTimeEpsilon < end) {
    if (ran == maxFrames) {
      log("runFor: game time stood still (time scale " + std::to_string(clock_.timeScale) +
          (timeHeld_ ? ", a pause is held" : "") + "): " + std::to_string(clock_.time - start) + " of " +
          std::to_string(seconds) + " s passed in " + std::to_string(ran) +
          " frames. Release the pause or wait in real time.");
      return false;
    }
    frame(step);
    ++ran;
  }
  return true;
}

void Engine::setTimeScale(float scale) {
  timeScale_ = scale;
  clock_.timeScale = timeHeld_ ? 0.0f : timeScale_;
}

void Engine::holdPause(const Component& owner, PauseWhat what) {
  std::erase_if(pauseHolds_, [&](const PauseHold& h) { return h.owner == owner.lifeToken(); });
  pauseHolds_.push_back(PauseHold{owner.lifeToken(), what});
  refreshPause();
}

void Engine::releasePause(const Component& owner) {
  std::erase_if(pauseHolds_, [&](const PauseHold& h) { return h.owner == owner.lifeToken(); });
  refreshPause();
}

void Engine::setAudioPauseSink(std::function<void(bool)> sink) {
  audioPauseSink_ = std::move(sink);
  if (audioPauseSink_) audioPauseSink_(audioHeld_);
}

void Engine::refreshPause() {
  std::erase_if(pauseHolds_, [](const PauseHold& h) { return !*h.owner; });
  bool time = false, audio = false;
  for (const PauseHold& h : pauseHolds_) {
    time = time || h.what.gameTime;
    audio = audio || h.what.audio;
  }
  timeHeld_ = time;
  clock_.timeScale = time ? 0.0f : timeScale_;
  if (audio != audioHeld_) {
    audioHeld_ = audio;
    if (audioPauseSink_) audioPauseSink_(audio);
  }
}

void Engine::schedule(Component& target, std::string operation, float delay) {
  delayed_.push_back(DelayedCall{Ref<Component>(&target), std::move(operation),
                                 clock_.time + delay, clock_.frame, delayedSeq_++});
}

void Engine::runDelayedCalls() {
  if (delayed_.empty()) return;
  // Calls made by a call join the list but wait at least until the next frame.
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> rest;
  for (auto& d : delayed_) {
    if (!d.target) continue;  // target destroyed: the call is dropped
    if (clock_.frame > d.postedFrame && clock_.time + kTimeEpsilon >= d.due)
      due.push_back(std::move(d));
    else
      rest.push_back(std::move(d));
  }
  delayed_ = std::move(rest);
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    Component* c = d.target.get();
    if (!c) continue;
    const ComponentType* t = c->type();
    const Operation* op = t ? t->findOperation(d.operation) : nullptr;
    if (op) op->call(*c, OperationArg{});
  }
}

void Engine::destroy(Object& object) {
  if (object.isWorldRoot_ || object.destroyPending_) return;
  object.markDestroyPending();
  object.refreshActive();  // it stops counting as active at once
  destroyQueue_.push_back(object.ref());
}

void Engine::commitDestroys() {
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& ref : batch) {
      Object* obj = ref.get();
      if (!obj || !obj->parent_) continue;
      obj->teardown();
      obj->parent_->detachChild(obj);  // frees it
    }
  }
}

int Engine::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < sceneList_.size(); ++i)
    if (sceneList_[i] == name) return static_cast<int>(i);
  return -1;
}

void Engine::loadScene(std::string_view name) {
  if (buildIndexOf(name) < 0) {
    log("Scene '" + std::string(name) +
        "' couldn't be loaded: it is not in the scene list; add it to content/scenes/index.json. "
        "Staying in '" + activeScene_ + "'.");
    if (loadFailed_) loadFailed_(std::string(name));
    return;
  }
  pendingScene_ = std::string(name);
}

bool Engine::commitSceneLoad() {
  if (!pendingScene_) return false;
  std::string name = std::move(*pendingScene_);
  pendingScene_.reset();
  if (loadNow(name)) return true;
  if (loadFailed_) loadFailed_(name);
  return false;
}

bool Engine::loadSceneNow(std::string_view name) {
  if (inFrame_) {
    log("loadSceneNow('" + std::string(name) +
        "') was called during a frame; the scene is replaced at the end of the frame instead, since the "
        "frame still walks the current one. Call loadScene from game code.");
    loadScene(name);
    return sceneLoadPending();
  }
  return loadNow(name);
}

bool Engine::loadNow(std::string_view name) {
  if (buildIndexOf(name) < 0) {
    log("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the scene list.");
    return false;
  }
  if (!source_) {
    log("Scene '" + std::string(name) + "' couldn't be loaded: no scene source is set.");
    return false;
  }
  std::unique_ptr<Object> root = source_(std::string(name));
  if (!root) {
    log("Scene '" + std::string(name) + "' couldn't be built; staying in '" + activeScene_ + "'.");
    return false;
  }
  replaceScene(std::move(root), std::string(name));
  return true;
}

void Engine::replaceScene(std::unique_ptr<Object> root, const std::string& name) {
  // Pending destroys of the old scene are folded into its teardown.
  commitDestroys();
  sceneRoot_->teardown();
  sceneRoot_.reset();
  root->isWorldRoot_ = true;
  root->setName("<scene>");
  sceneRoot_ = std::move(root);
  activeScene_ = name;
  activeIndex_ = buildIndexOf(name);
  // The new scene's name is in place before its components awake, so their
  // awake and enable calls see the scene they belong to.
  sceneRoot_->setLive(true);
  sceneRoot_->refreshActive();
}

Object* Engine::find(std::string_view path) {
  if (Object* o = sceneRoot_->find(path); o && o != sceneRoot_.get()) return o;
  if (Object* o = persistentRoot_->find(path); o && o != persistentRoot_.get()) return o;
  return nullptr;
}

Object* Engine::addToScene(std::unique_ptr<Object> object) {
  return sceneRoot_->addChild(std::move(object));
}

void Engine::dontDestroyOnLoad(Object& object) {
  if (object.isWorldRoot_ || persistentRoot_->isAncestorOf(&object)) return;
  object.setParent(persistentRoot_.get());
}

}  // namespace engine
