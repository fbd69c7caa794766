// The pictures of a contest scene, as a window of the default size (540 x 960)
// asks for them when the selection scene's loading bar starts toward it:
//   - what the preload costs the main thread: building the scene aside,
//     finding its pictures, asking for them (the rasters themselves are made
//     on the raster threads, outside the timing);
//   - making all of those rasters on one thread with an empty disk cache (a
//     first start) and with the cache the first start left (a second start):
//     the raster time a second start saves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/hooks.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/scene_pictures.h"
#include "platform/media/sprite_cache.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RUNWAY_TEST_CONTENT;
const float kWindowScale = engine::Letterbox::fit(540, 960).scale;

void registerOnce() {
  engine::setLogToStdout(false);
  static const bool registered = [] {
    runway::registerAllComponents();
    return true;
  }();
  (void)registered;
}

fs::path cacheFolder(const char* what) {
  return fs::temp_directory_path() / ("runway-bench-raster-" + std::to_string(::getpid()) + "-" + what);
}

void BM_PreloadContestSceneMainThread(benchmark::State& state) {
  registerOnce();
  engine::SceneLoader loader(kContent);
  std::size_t pictures = 0;
  for (auto _ : state) {
    engine::SpriteCache sprites(nullptr, kContent / "art", {engine::Rasterizer::defaultThreads(), {}, 0});
    std::unique_ptr<engine::Object> tree = loader.buildScene("BridalFashiomMode");
    const std::vector<engine::PictureUse> uses = engine::scenePictures(*tree);
    engine::prefetchPictures(sprites, uses, kWindowScale);
    pictures = uses.size();
    state.PauseTiming();
    sprites.rasterizer().waitIdle();
    tree.reset();
    state.ResumeTiming();
  }
  state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_PreloadContestSceneMainThread)->Unit(benchmark::kMillisecond);

// Every raster the preload asks for, made on the calling thread.
void rasteriseAll(benchmark::State& state, bool secondStart) {
  registerOnce();
  engine::SceneLoader loader(kContent);
  const std::vector<engine::PictureUse> uses = engine::scenePictures(*loader.buildScene("BridalFashiomMode"));
  const fs::path folder = cacheFolder(secondStart ? "second" : "first");
  fs::remove_all(folder);
  if (secondStart) {
    engine::SpriteCache first(nullptr, kContent / "art", {0, folder, 1ull << 30});
    engine::prefetchPictures(first, uses, kWindowScale);
  }
  std::uint64_t made = 0, read = 0;
  for (auto _ : state) {
    if (!secondStart) {
      state.PauseTiming();
      fs::remove_all(folder);
      state.ResumeTiming();
    }
    engine::SpriteCache sprites(nullptr, kContent / "art", {0, folder, 1ull << 30});
    engine::prefetchPictures(sprites, uses, kWindowScale);
    made = sprites.rasterizer().rasterisations();
    read = sprites.rasterizer().diskCache()->hits();
  }
  state.counters["rasterised"] = static_cast<double>(made);
  state.counters["read_from_disk"] = static_cast<double>(read);
  fs::remove_all(folder);
}
void BM_ContestPicturesFirstStart(benchmark::State& state) { rasteriseAll(state, false); }
void BM_ContestPicturesSecondStart(benchmark::State& state) { rasteriseAll(state, true); }
BENCHMARK(BM_ContestPicturesFirstStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContestPicturesSecondStart)->Unit(benchmark::kMillisecond);

}  // namespace
