#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/worker_thread.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/sim/simulated_ads.h"

namespace runway::testkit {

// The game as `runway --headless` runs it, for benchmarks and tests that
// should pay what a headless run pays: the engine, a headless display (so the
// UI system and its layout pass run every frame), both simulated ad networks
// in lock-step with the frames, and scenes built from the content folder.
// The display is never presented: headless runs draw only for a screenshot.
struct HeadlessGame {
  explicit HeadlessGame(engine::SceneLoader& loader, const std::filesystem::path& content, std::uint64_t seed = 1) {
    engine = std::make_unique<engine::Engine>();
    engine::DisplayOptions options;
    options.contentDir = content;
    display = engine::createHeadlessDisplay(options);
    engine::setDirectAds(
        std::make_unique<engine::SimulatedDirectNetwork>(engine::Pacing::Lockstep, seed, engine->mainLoop()));
    engine::setMediationAds(
        std::make_unique<engine::SimulatedMediationNetwork>(engine::Pacing::Lockstep, seed, engine->mainLoop()));
    engine::driveLockstepWorkers(*engine);
    engine->setSceneList(loader.readSceneList());
    engine->setSceneSource([&loader](const std::string& name) { return loader.buildScene(name); });
  }
  ~HeadlessGame() {
    // The networks report to the engine's main loop: they stop first.
    engine::setDirectAds(nullptr);
    engine::setMediationAds(nullptr);
    display.reset();
    engine.reset();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Display> display;
};

}  // namespace runway::testkit
