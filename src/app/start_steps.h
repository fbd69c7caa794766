#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_log.h"
#include "app/hooks.h"
#include "platform/core/engine.h"
#include "platform/core/worker_thread.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/media/sprite_cache.h"

namespace runway {

struct Options;

// Start-up, after the command line and the content have been checked, is five
// steps: services, content, window, networks, first scene. Each step owns what
// it starts and stops it when it goes; the run holds them in that order, so
// they stop in reverse (the networks' threads are joined while the window,
// the engine whose main loop they report to and the services are all still
// there). A step whose start fails stops what it had started and gives the
// run's exit code.

// What one step started, stopped in reverse when the step goes. A step
// declares it last, so its stops run before the step's members are destroyed.
class StepStops {
 public:
  StepStops() = default;
  StepStops(const StepStops&) = delete;
  StepStops& operator=(const StepStops&) = delete;
  ~StepStops() {
    for (auto it = stops_.rbegin(); it != stops_.rend(); ++it) (*it)();
  }
  void add(std::function<void()> stop) { stops_.push_back(std::move(stop)); }

 private:
  std::vector<std::function<void()>> stops_;
};

// The data folder (emptied first with --fresh-data), the log, the background
// writer of files and the random draws.
class ServicesStep {
 public:
  // 0 when started, else the run's exit code (the reason said on standard error).
  int start(const Options& opt);

 private:
  StepStops stops_;
};

// The engine that plays the scene list, with the notice a scene that cannot
// be opened later leaves. The scenes are torn down when it goes.
class ContentStep {
 public:
  ContentStep(const engine::SceneLoader& loader, std::vector<std::string> sceneList, const std::string& home);
  engine::Engine engine;
};

// A scene built ahead of its load, to find its pictures; the load then takes
// it instead of building the scene a second time.
struct PreparedScene {
  std::string name;
  std::unique_ptr<engine::Object> tree;
  // While the scene is read and composed beside the frames.
  std::future<nlohmann::json> composing;
  // While the tree is still being built, a slice a frame.
  std::unique_ptr<engine::SceneBuild> build;
};

// The window (or the headless surface) with its pictures, the sound, the
// haptics, the writer of shared looks and the address opener.
class WindowStep {
 public:
  struct Setup {
    bool headless = false;
    bool scripted = false;
    std::filesystem::path content;
    std::string firstScene;
  };
  // 0 when started, else the run's exit code (the reason said on standard error).
  int start(engine::Engine& engine, const engine::SceneLoader& loader, const Setup& setup);
  engine::Display* display() const { return display_.get(); }
  engine::SpriteCache& sprites() const { return *sprites_; }

 private:
  std::shared_ptr<engine::SpriteCache> sprites_;
  std::shared_ptr<PreparedScene> prepared_ = std::make_shared<PreparedScene>();
  std::unique_ptr<engine::Display> display_;
  StepStops stops_;
};

// The two simulated ad networks and the HTTP client, each on threads of its
// own that report to the engine's main loop (in lock-step with the frames
// when `pacing` says so). When the step goes every one of those threads has
// been joined, even where an ad object the scene made still holds on to its
// network's state.
class NetworksStep {
 public:
  NetworksStep(engine::Engine& engine, engine::Pacing pacing, std::uint64_t seed, bool adsEndByThemselves);
  NetworksStep(const NetworksStep&) = delete;
  NetworksStep& operator=(const NetworksStep&) = delete;
  ~NetworksStep();
};

// The driver's hooks, the first scene loaded and the frame log opened: after
// this step the run's first frame comes.
class FirstSceneStep {
 public:
  struct Setup {
    std::filesystem::path content;
    std::string firstScene;
    std::filesystem::path frameLog;
  };
  // 0 when started, else the run's exit code (the reason said on standard error).
  int start(engine::Engine& engine, const engine::SceneLoader& loader, engine::Display* display, const Setup& setup);
  DriverHooks hooks;
  FrameLog frames;
};

}  // namespace runway
