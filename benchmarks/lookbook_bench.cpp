// The lookbook at its cap: keeping one more look (a whole, synced rewrite of
// a hundred), reading it at the first visit, and drawing a shared picture.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/game_components.h"
#include "game/lookbook/look_share.h"
#include "game/lookbook/lookbook.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/data/scene_loader.h"
#include "platform/media/picture_writer.h"
#include "platform/platform_components.h"
#include "platform/services/storage.h"
#include "platform/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;
using lookbook::Lookbook;

// A look as the contest keeps it: twelve categories, thirteen layers.
lookbook::Look fullLook(int total) {
  lookbook::Look look;
  look.mode = "BridalFashiomMode";
  look.date = lookbook::utcDate(1766453400);
  for (const char* c : {"Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings", "NeckLace", "Bangels",
                        "Mehndi", "Bag", "Shoes", "BackGround"}) {
    look.items.push_back({c, 7});
    look.layers.push_back({c, std::string("wardrobe/BridalFashiomMode/") + c + "_07"});
  }
  look.layers.push_back({"Body", "model/body_a"});
  look.background = "wardrobe/BridalFashiomMode/BackGround_07";
  look.playerTotal = total;
  look.opponentTotal = 30000;
  look.result = lookbook::resultOf(total, 30000);
  return look;
}

// A fresh data folder with a full lookbook, removed at the end.
class FullLookbook {
 public:
  FullLookbook() {
    std::string pattern = (fs::temp_directory_path() / "runway-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    engine::setLogToStdout(false);
    engine::setDataDir(dir_);
    Lookbook::resetForTesting();
    // Written at once rather than by a hundred synced adds, so the smoke run stays short.
    lookbook::LookbookFile file;
    for (std::size_t i = 0; i < Lookbook::kMaxLooks; ++i) {
      file.looks.push_back(fullLook(static_cast<int>(i)));
      file.looks.back().number = static_cast<int>(i) + 1;
    }
    engine::writeWholeText(dir_ / "Lookbook.json", engine::toPrettyJson(file));
  }
  ~FullLookbook() {
    Lookbook::resetForTesting();
    engine::resetDataDirForTesting();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  FullLookbook(const FullLookbook&) = delete;
  FullLookbook& operator=(const FullLookbook&) = delete;

  std::uintmax_t fileBytes() const { return fs::file_size(dir_ / "Lookbook.json"); }

 private:
  fs::path dir_;
};

void BM_LookbookAddAtCap(benchmark::State& state) {
  FullLookbook book;
  int n = 0;
  for (auto _ : state) Lookbook::Add(fullLook(++n));
  state.counters["fileBytes"] = static_cast<double>(book.fileBytes());
}
BENCHMARK(BM_LookbookAddAtCap)->Unit(benchmark::kMillisecond);

void BM_LookbookFirstRead(benchmark::State& state) {
  FullLookbook book;
  for (auto _ : state) {
    Lookbook::resetForTesting();
    benchmark::DoNotOptimize(Lookbook::Looks().size());
  }
}
BENCHMARK(BM_LookbookFirstRead)->Unit(benchmark::kMillisecond);

// The result panel's Share: the hidden card drawn off-screen, encoded, written.
void BM_LookShareFromResultPanel(benchmark::State& state) {
  FullLookbook book;
  engine::registerPlatformComponents();
  runway::registerGameComponents();
  engine::Engine e;
  engine::SceneLoader loader(RUNWAY_TEST_CONTENT);
  e.setSceneList(loader.readSceneList());
  e.setSceneSource(loader.source());
  engine::UiSystem::install(e);
  engine::Locator::provide(std::make_unique<engine::PictureWriter>(RUNWAY_TEST_CONTENT, engine::Color{0, 0, 0, 255}));
  if (!e.loadSceneNow("BridalFashiomMode")) {
    state.SkipWithError("the contest scene did not load");
    return;
  }
  auto* share = e.find("Canvas/LevelComplete/Share")->getComponent<LookShare>();
  for (auto _ : state) share->Share();
  engine::Locator::provide<engine::PictureWriter>(nullptr);
}
BENCHMARK(BM_LookShareFromResultPanel)->Unit(benchmark::kMillisecond);

}  // namespace
