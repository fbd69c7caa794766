/*
 * Times building one generated scene from JSON files on disk, once with nothing parsed beforehand
 * and once with a loader that has already built it. Both benchmarks take their content folder from
 * the same function, which writes the files on its first call and afterwards only returns the
 * path. Setup, including that writing, comes before the measuring loop, so it is not part of the
 * reported times.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/ui_components.h"

namespace {

namespace fs = std::filesystem;

// A wardrobe-sized scene written once: 200 item buttons from one prefab
// (picture, lock, price, badge), each with its own overrides, in ten strips.
const fs::path& wardrobeContent() {
  static const fs::path dir = [] {
    // The process id in the name keeps two runs at the same time out of each other's files.
    fs::path d = fs::temp_directory_path() / ("runway-bench-scene-" + std::to_string(::getpid()));
    fs::create_directories(d / "scenes");
    fs::create_directories(d / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(d / "prefabs" / "ItemButton.json") << R"({
      "name": "ItemButton", "size": [180, 180],
      "components": [{ "type": "Image", "sprite": "ui/item_frame" }, { "type": "Button" }],
      "children": [
        { "name": "Icon", "size": [150, 150], "components": [{ "type": "Image", "sprite": "dress/dress1", "preserveAspect": true }] },
        { "name": "Lock", "pos": [60, 60], "size": [48, 48], "components": [{ "type": "Image", "sprite": "ui/lock" }] },
        { "name": "Price", "pos": [0, -70], "size": [160, 40], "components": [{ "type": "Text", "text": "500", "fontSize": 28 }] },
        { "name": "Badge", "active": false, "pos": [-60, 60], "size": [40, 40], "components": [{ "type": "Image", "sprite": "ui/badge" }] }
      ] })";
    std::string strips;
    for (int s = 0; s < 10; ++s) {
      std::string items;
      for (int i = 0; i < 20; ++i) {
        const int n = s * 20 + i;
        // The comma goes before every item but the first, since JSON allows no trailing one. For s
        // = 3 and i = 4, n is 64: the item is "Item4" at x 800 with picture dress/dress64 and
        // price 500. Item names repeat from strip to strip, while n gives each item its own
        // picture name.
        items += std::string(items.empty() ? "" : ",") + R"({ "prefab": "ItemButton", "name": "Item)" +
                 std::to_string(i) + R"(", "pos": [)" + std::to_string(i * 200) +
                 R"(, 0], "overrides": { "Icon": { "components": [{ "type": "Image", "sprite": "dress/dress)" +
                 std::to_string(n) + R"(" }] }, "Price": { "components": [{ "type": "Text", "text": ")" +
                 std::to_string(100 * (i + 1)) + R"(" }] } } })";
      }
      strips += std::string(strips.empty() ? "" : ",") + R"({ "name": "Strip)" + std::to_string(s) +
                R"(", "pos": [0, )" + std::to_string(-200 * s) + R"(], "children": [)" + items + "] }";
    }
    std::ofstream(d / "scenes" / "Wardrobe.json")
        << R"({ "objects": [{ "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [)" << strips
        << "] }] }";
    std::atexit([] { fs::remove_all(wardrobeContent()); });
    return d;
  }();
  return dir;
}

// Cold: a fresh loader, so every file is read and parsed again.
void BM_LoadSceneOf200PrefabInstancesCold(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::registerUiComponents();
  const fs::path& content = wardrobeContent();
  for (auto _ : state) {
    engine::SceneLoader loader(content);
    benchmark::DoNotOptimize(loader.buildScene("Wardrobe"));
  }
  // Must match the 10 strips of 20 items written above, or the items-per-second figure is wrong.
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LoadSceneOf200PrefabInstancesCold)->Unit(benchmark::kMillisecond);

// Warm: the same loader again, its parsed files kept while they are unchanged on disk.
void BM_LoadSceneOf200PrefabInstancesWarm(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::registerUiComponents();
  engine::SceneLoader loader(wardrobeContent());
  // Untimed first build, so even the first measured pass finds the files parsed.
  loader.buildScene("Wardrobe");
  for (auto _ : state) benchmark::DoNotOptimize(loader.buildScene("Wardrobe"));
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LoadSceneOf200PrefabInstancesWarm)->Unit(benchmark::kMillisecond);

}  // namespace
