// The contest's figures:
//   - a whole contest played headless, mode start to the result card (the four
//     required categories chosen, submitted, judged, the award counted in),
//     as `runway --headless` plays it: with a headless display (its UI layout
//     pass every frame) and both simulated ad networks in lock-step, but
//     without drawing (headless runs draw only for screenshots);
//   - loading a contest scene (about 230 item and category buttons from one
//     prefab) to its first frame, with its files parsed before or not, and to
//     its first drawn frame on the headless renderer, with the
//     sprite cache warm (pictures already rasterised) and cold (a new display).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/hooks.h"
#include "game/contest/mode_controller.h"
#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/services/random.h"
#include "platform/services/storage.h"
#include "support/headless_game.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RUNWAY_TEST_CONTENT;
constexpr double kStep = 1.0 / 60.0;

void quiet() {
  engine::setLogToStdout(false);
  static const fs::path data = fs::temp_directory_path() / "runway-bench-contest";
  fs::create_directories(data);
  engine::setDataDir(data);
  static const bool registered = [] {
    runway::registerAllComponents();
    return true;
  }();
  (void)registered;
}

void freshProgress() {
  SaveData::resetForTesting();
  GameManager::resetForTesting();
  Tov_SaveLoad::resetForTesting();
  Tov_SaveLoad::DeleteProgress();
}

// Dress, hair, necklace, bangles (item 1 of each), submit, and run until the
// result card shows. Returns the frames it took.
int playContest(engine::Engine& e) {
  auto* mode = e.findObjectOfType<BridalFashiomMode>();
  if (!mode) return 0;
  for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"}) {
    int c = 0;
    while (std::string(BridalFashiomVariant::rows[c].name) != name) ++c;
    mode->SelectedCatagory(c);
    mode->selectedIndex = 1;
    mode->SelectItem(1);
    e.frame(kStep);
  }
  mode->Submit();
  int frames = 0;
  while (!mode->LevelComplete->activeSelf() && frames < 60 * 30) {
    e.frame(kStep);
    ++frames;
  }
  e.runFor(1.1, kStep);  // the count-up ends and saves
  return frames;
}

void BM_ContestPlayedHeadless(benchmark::State& state) {
  quiet();
  engine::SceneLoader loader(kContent);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the scene load is measured on its own below
    freshProgress();
    engine::random().seed(1);
    auto game = std::make_unique<runway::testkit::HeadlessGame>(loader, kContent);
    game->engine->loadSceneNow("BridalFashiomMode");
    game->engine->frame(kStep);
    state.ResumeTiming();
    frames = playContest(*game->engine);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["judging_frames"] = frames;
  // Game seconds per wall second over the timed frames (the four choices,
  // the judging and the count-up).
  state.counters["x_real_time"] = benchmark::Counter(
      static_cast<double>(frames + 4) * kStep + 1.1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ContestPlayedHeadless)->Unit(benchmark::kMillisecond);

// Building the scene and running its first frame (the mode's start step), no drawing.
void BM_LoadContestSceneParsed(benchmark::State& state) {
  quiet();
  engine::SceneLoader loader(kContent);
  for (auto _ : state) {
    freshProgress();
    engine::Engine e;
    e.setSceneList({"FashionSagaMode"});
    e.setSceneSource([&loader](const std::string& name) { return loader.buildScene(name); });
    e.loadSceneNow("FashionSagaMode");
    e.frame(kStep);
  }
}
BENCHMARK(BM_LoadContestSceneParsed)->Unit(benchmark::kMillisecond);

// The same with nothing parsed yet (a new loader each time): the first entry
// of a start reads the scene's files, its base and prefabs too.
void BM_LoadContestSceneFromFiles(benchmark::State& state) {
  quiet();
  for (auto _ : state) {
    freshProgress();
    engine::SceneLoader loader(kContent);
    engine::Engine e;
    e.setSceneList({"FashionSagaMode"});
    e.setSceneSource([&loader](const std::string& name) { return loader.buildScene(name); });
    e.loadSceneNow("FashionSagaMode");
    e.frame(kStep);
  }
}
BENCHMARK(BM_LoadContestSceneFromFiles)->Unit(benchmark::kMillisecond);

// To the first drawn frame; `warm` keeps one display (and its sprite cache).
void loadAndDraw(benchmark::State& state, bool warm) {
  quiet();
  engine::SceneLoader loader(kContent);
  engine::DisplayOptions options;
  options.contentDir = kContent;
  std::unique_ptr<engine::Display> display = engine::createHeadlessDisplay(options);
  for (auto _ : state) {
    freshProgress();
    if (!warm) display = engine::createHeadlessDisplay(options);
    engine::Engine e;
    e.setSceneList({"FashionSagaMode"});
    e.setSceneSource([&loader](const std::string& name) { return loader.buildScene(name); });
    e.loadSceneNow("FashionSagaMode");
    e.frame(kStep);
    display->present(e);
  }
}
void BM_LoadContestSceneDrawnWarm(benchmark::State& state) { loadAndDraw(state, true); }
void BM_LoadContestSceneDrawnCold(benchmark::State& state) { loadAndDraw(state, false); }
BENCHMARK(BM_LoadContestSceneDrawnWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadContestSceneDrawnCold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
