#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/main_loop_queue.h"
#include "platform/core/object.h"

namespace engine {

// What a pause hold stops.
struct PauseWhat {
  bool gameTime = true;  // time scale 0: game-time waits, tweens and delayed calls stand still
  bool audio = true;     // every voice holds where it is
};

// Builds a scene's tree by name. Returns null (after logging why) when the
// scene cannot be built; the current scene then stays.
using SceneSource = std::function<std::unique_ptr<Object>(const std::string& name)>;

// The frame loop, the two roots of the live tree, scene loading, delayed calls
// and the main-loop queue. One engine is current at a time (the app's, or a
// test's); game code reaches it through Engine::current().
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  // --- frame loop ---
  // One frame: stamp the clocks, drain the main-loop queue, run the
  // before-update hooks (input), start new components, update, resume
  // routines, run due delayed calls, run the after-update hooks, then commit
  // destroys and a pending scene load, whose components start right away so
  // the frame drawn next shows the new scene as its start steps set it.
  void frame(double realDeltaSeconds);
  const FrameClock& clock() const { return clock_; }
  // The game's own speed (slow motion, a test's 0). A held pause overrides it
  // with 0 without forgetting it; clock().timeScale is the one in effect.
  void setTimeScale(float scale);
  float timeScale() const { return timeScale_; }
  bool inFrame() const { return inFrame_; }
  // Between frames: real seconds until the next frame has work to do, as far
  // as the engine can tell (0: at once: something moves, starts or polls);
  // none when only input or a post can change anything. A window sleeps for
  // that long; headless runs never ask.
  std::optional<double> secondsUntilDue() const;

  // --- pause holds ---
  // Whoever pauses the game (a full-screen ad, a dialog) holds the pause in
  // its own name, so two of them cannot resume each other: game time and the
  // sound run again only when the last holder lets go or is destroyed.
  // Holding again replaces what that owner holds.
  void holdPause(const Component& owner, PauseWhat what = {});
  void releasePause(const Component& owner);
  bool gameTimeHeld() const { return timeHeld_; }
  bool audioHeld() const { return audioHeld_; }
  // Told whenever the audio hold starts or ends (bindAudioPause wires the
  // sound output to it; the core knows nothing of sound).
  void setAudioPauseSink(std::function<void(bool held)> sink);

  using Hook = std::function<void()>;
  void addBeforeUpdateHook(Hook hook) { beforeUpdate_.push_back(std::move(hook)); }
  void addAfterUpdateHook(Hook hook) { afterUpdate_.push_back(std::move(hook)); }

  MainLoopQueue& mainLoop() { return queue_; }

  // The game asks to end: the app's frame loop stops after this frame and
  // the process exits with the code. The first request counts.
  void requestQuit(int exitCode) {
    if (!quit_) quit_ = exitCode;
  }
  std::optional<int> quitRequested() const { return quit_; }

  // Keep the device screen from dimming; the app applies it to the window.
  void setKeepScreenAwake(bool keep) { keepScreenAwake_ = keep; }
  bool keepScreenAwake() const { return keepScreenAwake_; }

  // --- scenes ---
  // The build order: a scene's build index is its position in this list.
  void setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  void setSceneSource(SceneSource source) { source_ = std::move(source); }
  // Replaces the current scene at the end of this frame. An unknown name logs
  // and leaves the game where it is.
  void loadScene(std::string_view name);
  // Told when a scene asked for during the game (loadScene) cannot be
  // loaded, after the log line saying why; the current scene stays. The app
  // shows the player a way on from there (SceneErrorScreen).
  void setSceneLoadFailedHandler(std::function<void(const std::string& name)> handler) {
    loadFailed_ = std::move(handler);
  }
  // Loads now, outside any frame (start-up and tests). Called during a frame
  // it logs and defers to the end of the frame like loadScene: the running
  // frame still walks the current scene's components.
  bool loadSceneNow(std::string_view name);
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  // Says which scene comes next before it is loaded (a loading bar has
  // started toward it), so whatever it needs can be made ahead, off the
  // frames that will show it. Without a preloader set it does nothing.
  void preloadScene(std::string_view name) {
    if (preloader_) preloader_(std::string(name));
  }
  void setScenePreloader(std::function<void(const std::string& name)> preloader) { preloader_ = std::move(preloader); }
  // Work done a slice a frame (a scene built ahead of its load, a few
  // objects at a time): called once per frame, after the after-update hooks
  // and before a pending scene load is committed, until it returns true.
  // Setting another replaces it; null drops it. While it is set a window
  // does not sleep between frames.
  using AheadWork = std::function<bool()>;
  void setAheadWork(AheadWork work) { ahead_ = std::move(work); }
  bool aheadWorkPending() const { return static_cast<bool>(ahead_); }
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneBuildIndex() const { return activeIndex_; }
  int buildIndexOf(std::string_view name) const;

  Object& sceneRoot() { return *sceneRoot_; }
  Object& persistentRoot() { return *persistentRoot_; }
  // Finds an object by path from the scene root, then from the persistent root.
  Object* find(std::string_view path);
  // Puts a tree of objects into the current scene (tests and code-built scenes).
  Object* addToScene(std::unique_ptr<Object> object);
  // Moves the object to the persistent root, where scene loads leave it alone.
  void dontDestroyOnLoad(Object& object);
  // Destroys the object and everything under it at the end of the frame.
  void destroy(Object& object);

  // First enabled component of the type on an active object, scene first.
  template <class T>
  T* findObjectOfType() {
    for (Object* root : {sceneRoot_.get(), persistentRoot_.get()})
      for (T* t : root->getComponentsInChildren<T>())
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
  }

  // --- delayed calls (see Component::invoke) ---
  void schedule(Component& target, std::string operation, float delay);
  std::size_t pendingDelayedCalls() const { return delayed_.size(); }

  // Runs frames of `step` real seconds until `seconds` of game time have
  // passed (headless, tests). Game time stands still under a pause, so the run
  // also ends after `maxFrames` frames (0: the frames the seconds take at the
  // time scale set, plus one); it then logs and returns false. True when the
  // game time was reached.
  bool runFor(double seconds, double step = 1.0 / 60.0, std::uint64_t maxFrames = 0);

 private:
  struct DelayedCall {
    Ref<Component> target;
    std::string operation;
    double due;
    std::uint64_t postedFrame;
    std::uint64_t seq;
  };

  struct PauseHold {
    LifeToken owner;
    PauseWhat what;
  };

  void collectLive(Object& node, std::vector<Component*>& out);
  static void soonestIn(const Object& node, const FrameClock& clock, std::optional<double>& due);
  void refreshPause();
  void runDelayedCalls();
  void runAheadWork();
  void commitDestroys();
  bool commitSceneLoad();  // true when a new scene came in
  void startAll(const std::vector<Component*>& components);
  bool loadNow(std::string_view name);
  void replaceScene(std::unique_ptr<Object> root, const std::string& name);

  FrameClock clock_;
  float timeScale_ = 1;
  bool inFrame_ = false;
  std::vector<PauseHold> pauseHolds_;
  bool timeHeld_ = false, audioHeld_ = false;
  std::function<void(bool)> audioPauseSink_;
  MainLoopQueue queue_;
  std::vector<Hook> beforeUpdate_, afterUpdate_;
  bool keepScreenAwake_ = false;

  std::vector<std::string> sceneList_;
  SceneSource source_;
  std::function<void(const std::string&)> preloader_;
  AheadWork ahead_;
  std::function<void(const std::string&)> loadFailed_;
  std::optional<int> quit_;
  std::optional<std::string> pendingScene_;
  std::string activeScene_;
  int activeIndex_ = -1;
  std::unique_ptr<Object> sceneRoot_;
  std::unique_ptr<Object> persistentRoot_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedCall> delayed_;
  std::uint64_t delayedSeq_ = 0;
  std::vector<Component*> snapshot_;
  std::uint64_t snapshotVersion_ = 0;
  Engine* previous_ = nullptr;
};

// Shorthands for game code.
inline void loadScene(std::string_view name) { Engine::current().loadScene(name); }
inline void destroy(Object& object) { Engine::current().destroy(object); }
inline const FrameClock& frameClock() { return Engine::current().clock(); }
// Posts work aimed at a component to the current engine's main loop; see
// MainLoopQueue. Threads that may outlive the engine keep its queue instead.
template <class T>
void post(Ref<T> target, std::type_identity_t<std::function<void(T&)>> work, float delaySeconds = 0) {
  Engine::current().mainLoop().post(std::move(target), std::move(work), delaySeconds);
}

}  // namespace engine
