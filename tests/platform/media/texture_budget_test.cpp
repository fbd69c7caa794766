#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/sprite_cache.h"
#include "platform/services/config.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMb = 1u << 20;
// A 100 x 100 picture drawn at its own size: one texture of this width and of
// this many bytes.
const int kWidth = engine::SpriteCache::bucketWidth(100);
const std::size_t kSquare = static_cast<std::size_t>(kWidth * kWidth * 4);

// Four plain squares, a to d, in an art folder of their own.
struct Art {
  Art() {
    root = fs::path(::testing::TempDir()) /
           ("runway-budget-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* name : {"a", "b", "c", "d"})
      std::ofstream(root / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
          << R"(<rect width="100" height="100" fill="#336699"/></svg>)";
  }
  ~Art() { fs::remove_all(root); }
  fs::path root;
};

struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

engine::SpriteCacheOptions budget(std::size_t bytes, int threads = 0) {
  engine::SpriteCacheOptions o;
  o.threads = threads;
  o.budgetBytes = bytes;
  return o;
}

// Draws each named square at its own size in one frame.
void frame(engine::SpriteCache& cache, const std::vector<const char*>& names) {
  cache.beginDraw();
  for (const char* n : names) ASSERT_TRUE(cache.get(n, 100, 100)) << n;
  cache.endFrame();
}

std::string held(const engine::SpriteCache& cache) {
  std::string out;
  for (const char* n : {"a", "b", "c", "d"})
    if (cache.holds(n, kWidth)) out += n;
  return out;
}

TEST(TextureBudget, SizedFromTheDeviceOrTheSetting) {
  engine::setLogToStdout(false);
  struct Case {
    const char* name;
    int ramMb;
    std::optional<nlohmann::json> setting;
    std::uint64_t mb;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"memory unknown", 0, std::nullopt, 48, false},
      {"a small phone", 512, std::nullopt, 48, false},
      {"a 2 GB phone", 2048, std::nullopt, 128, false},
      {"a desktop", 65536, std::nullopt, 160, false},
      {"set below the device's share", 65536, 64, 64, false},
      {"set above it", 1024, 512, 512, false},
      {"set too low", 2048, 4, 128, true},
      {"set too high", 2048, 100000, 128, true},
      {"set as text", 2048, "64", 128, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::clearRecentLogLines();
    engine::Config config;
    if (k.setting) config.set(nlohmann::json{{engine::kTextureBudgetKey, *k.setting}});
    EXPECT_EQ(engine::textureBudgetBytes(config, k.ramMb), k.mb * kMb);
    EXPECT_EQ(engine::logContains("'media.textureBudgetMB' must be a whole number of MB from 16 to 2048"), k.logged);
  }
}

TEST(TextureBudget, TheSettingIsDeclaredAndABadValueRefused) {
  engine::Config config;
  engine::declareTextureBudgetKey(config);
  std::string error;
  for (const nlohmann::json& good : {nlohmann::json(16), nlohmann::json(96), nlohmann::json(2048)}) {
    config.set(nlohmann::json{{"media", {{"textureBudgetMB", good}}}});
    EXPECT_TRUE(config.check(error)) << error;
  }
  for (const nlohmann::json& bad : {nlohmann::json(0), nlohmann::json(-64), nlohmann::json(4096),
                                    nlohmann::json(64.5), nlohmann::json("64")}) {
    config.set(nlohmann::json{{"media.textureBudgetMB", bad}});
    EXPECT_FALSE(config.check(error)) << bad;
    EXPECT_NE(error.find("'media.textureBudgetMB' must be"), std::string::npos) << error;
  }
}

// Over the budget the texture drawn longest ago goes, never one the frame on
// screen shows.
TEST(TextureBudget, TheTextureDrawnLongestAgoGoesFirst) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, budget(3 * kSquare));
  frame(cache, {"a"});
  frame(cache, {"b"});
  frame(cache, {"c"});
  frame(cache, {"a"});
  EXPECT_EQ(held(cache), "abc");
  frame(cache, {"d"});  // b was drawn longest ago; a is older than c but was drawn since
  EXPECT_EQ(held(cache), "acd");
  frame(cache, {"b"});  // c now; a and d were drawn after it
  EXPECT_EQ(held(cache), "abd");
  EXPECT_LE(cache.bytes(), 3 * kSquare);
}

// Texts and the picture of a frame's still layers count too: the pictures
// drawn longest ago make room for them.
TEST(TextureBudget, WhatOtherHoldersCountMakesRoom) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, budget(3 * kSquare));
  frame(cache, {"a", "b"});
  frame(cache, {"c"});
  const int texts = 0, still = 0;
  cache.countAlso(&texts, kSquare / 2);
  cache.countAlso(&still, kSquare / 2);
  cache.countAlso(&texts, kSquare / 2);  // counted again: in place of before
  frame(cache, {"c"});
  EXPECT_EQ(held(cache), "bc");
  EXPECT_EQ(cache.bytes(), 3 * kSquare);
  cache.countAlso(&texts, 0);
  cache.countAlso(&still, 0);
  EXPECT_EQ(cache.bytes(), 2 * kSquare);
}

TEST(TextureBudget, NothingTheFrameDrawsIsDropped) {
  engine::setLogToStdout(false);
  engine::clearRecentLogLines();
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, budget(kSquare + kSquare / 2));
  cache.beginDraw();
  std::vector<const engine::SpriteCache::Texture*> drawn;
  for (const char* n : {"a", "b", "c"}) drawn.push_back(cache.get(n, 100, 100));
  // Each texture handed out this frame is still the one held.
  EXPECT_EQ(cache.get("a", 100, 100), drawn[0]);
  EXPECT_EQ(cache.get("b", 100, 100), drawn[1]);
  cache.endFrame();
  EXPECT_EQ(held(cache), "abc");
  EXPECT_TRUE(engine::logContains("more than the texture budget of 0.1 MB"));
  frame(cache, {"c"});  // still on screen until this frame replaced it
  EXPECT_EQ(held(cache), "c");
}

// Rasters that arrived and wait to become textures are held memory too: asked
// for ahead past the budget, the ones asked for last are dropped, and the
// first ones are drawn without being made again.
TEST(TextureBudget, RastersWaitingForUploadCountAgainstIt) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(nullptr, art.root, budget(2 * kSquare + kSquare / 2, 1));
  for (const char* n : {"a", "b", "c", "d"}) cache.prefetch(n, 100, 100, false);
  cache.rasterizer().waitIdle();
  EXPECT_FALSE(cache.collect());  // no renderer yet: they wait, within the budget
  EXPECT_EQ(cache.waitingBytes(), cache.bytes());
  EXPECT_LE(cache.bytes(), 2 * kSquare + kSquare / 2);
  EXPECT_GT(cache.bytes(), 0u);
  cache.attachRenderer(t.renderer);
  cache.collect(engine::SpriteCache::kEverything);
  EXPECT_EQ(held(cache), "ab");
  bool pending = true;
  ASSERT_TRUE(cache.get("a", 100, 100, &pending));
  EXPECT_FALSE(pending);
  EXPECT_EQ(cache.rasterizer().rasterisations(), 4u);
  cache.detachRenderer();
}

// What a scene held and the next does not draw is released once the next
// one's first frame is drawn; pictures asked for ahead for it stay.
TEST(TextureBudget, ASceneChangeReleasesWhatTheSceneBeforeHeld) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, budget(64 * kMb));
  cache.noteScene("Menu");
  frame(cache, {"a", "b"});
  cache.prefetch("d", 100, 100, false);  // the next scene's, while its loading bar fills
  cache.noteScene("Menu");
  frame(cache, {"a", "b"});
  EXPECT_EQ(held(cache), "abd");
  cache.noteScene("Contest");
  frame(cache, {"b", "c"});
  EXPECT_EQ(held(cache), "bcd");
  frame(cache, {"c"});
  EXPECT_EQ(held(cache), "bcd") << "released once, at the change";
  cache.noteScene("Menu");
  frame(cache, {"a"});
  EXPECT_EQ(held(cache), "a");
  EXPECT_EQ(cache.bytes(), kSquare);
}

// The files read for pictures, and the PNGs, of a scene go with it too: over
// many contests every outfit an opponent wore would stay otherwise.
TEST(TextureBudget, ASceneChangeLetsGoOfTheFilesAndPngsTheSceneBeforeRead) {
  engine::setLogToStdout(false);
  Art art;
  fs::copy_file(fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art" / "check.png", art.root / "e.png");
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, budget(64 * kMb));
  const std::size_t file = fs::file_size(art.root / "a.svg");
  cache.noteScene("Menu");
  cache.beginDraw();
  const engine::SpriteCache::Texture* png = cache.get("e", 10, 10);
  ASSERT_TRUE(png);
  const std::size_t pngBytes = static_cast<std::size_t>(png->width * png->height * 4);
  cache.endFrame();
  frame(cache, {"a", "b", "c"});
  EXPECT_EQ(cache.fileBytes(), 3 * file);
  cache.prefetch("d", 100, 100, false);
  cache.noteScene("Contest");
  frame(cache, {"a"});
  EXPECT_EQ(cache.fileBytes(), 2 * file) << "a drawn and d asked for ahead stay; b and c go";
  EXPECT_EQ(cache.bytes(), 2 * kSquare) << "the PNG's texture went";
  cache.noteScene("Menu");
  cache.beginDraw();
  EXPECT_TRUE(cache.get("e", 10, 10));
  cache.endFrame();
  frame(cache, {"b"});
  EXPECT_EQ(cache.fileBytes(), file) << "b read again; a and d went";
  EXPECT_EQ(cache.bytes(), kSquare + pngBytes);
}

// Texts too: a score or a balance drawn once is not kept past its scene.
TEST(TextureBudget, ASceneChangeReleasesTheTextsTheSceneBeforeDrew) {
  engine::setLogToStdout(false);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::CanvasRenderer canvas(renderer, fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art",
                                  fs::path(RUNWAY_TEST_CONTENT) / "fonts", {0, 0, 0, 255});
    auto texts = [](std::vector<std::string> lines) {
      engine::DrawList list;
      for (std::string& line : lines) {
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Text;
        item.center = {540, 960};
        item.size = {1000, 200};
        item.color = {255, 255, 255, 255};
        item.fontSize = 80;
        item.text = std::move(line);
        list.push_back(std::move(item));
      }
      return list;
    };
    auto draw = [&](const std::string& scene, std::vector<std::string> lines) {
      canvas.noteScene(scene);
      canvas.draw(texts(std::move(lines)), surface->w, surface->h);
    };
    draw("MyMainMenu", {"Play", "Coins 300"});
    draw("BridalFashiomMode", {"Score 9200", "Coins 300"});
    EXPECT_EQ(canvas.fonts().textCount(), 2u);
    draw("BridalFashiomMode", {"Score 29700"});
    EXPECT_EQ(canvas.fonts().textCount(), 3u) << "within a scene the cache keeps them";
    draw("MyMainMenu", {"Play", "Coins 600"});
    EXPECT_EQ(canvas.fonts().textCount(), 2u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// A cache with a raster thread and a disk cache, as in a window.
engine::SpriteCacheOptions withDisk(const Art& art) {
  engine::SpriteCacheOptions o = budget(64 * kMb, 1);
  o.diskCache = art.root / "rasters";
  return o;
}

void askAhead(engine::SpriteCache& cache, const std::vector<const char*>& names, bool later) {
  for (const char* n : names) cache.prefetch(n, 100, 100, false, later);
  cache.rasterizer().waitIdle();
  cache.collect(engine::SpriteCache::kEverything);
}

// The frame that draws `name` has it, read back from disk and not made again.
void expectReadBackWhole(engine::SpriteCache& cache, const char* name) {
  const std::uint64_t made = cache.rasterizer().rasterisations();
  cache.beginDraw();
  bool pending = true;
  EXPECT_TRUE(cache.get(name, 100, 100, &pending));
  EXPECT_FALSE(pending) << name << " read from disk in the frame that draws it";
  EXPECT_EQ(cache.missedSinceDraw(), 0);
  cache.endFrame();
  EXPECT_FALSE(cache.onDisk(name, kWidth));
  EXPECT_EQ(cache.rasterizer().rasterisations(), made) << name << " read back, not made again";
}

}  // namespace

// Pictures asked for ahead for later (a hidden strip, a panel that opens
// later) are made onto disk and hold no memory until drawn; the frame that
// first draws one reads it back then, so that frame is whole.
TEST(TextureBudget, PicturesForLaterWaitOnDiskUntilDrawn) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, withDisk(art));
  askAhead(cache, {"a"}, false);  // on the first screen
  askAhead(cache, {"b", "c"}, true);
  EXPECT_EQ(held(cache), "a");
  EXPECT_EQ(cache.bytes(), kSquare);
  EXPECT_TRUE(cache.onDisk("b", kWidth));
  expectReadBackWhole(cache, "b");
  EXPECT_EQ(held(cache), "ab");
  cache.detachRenderer();
}

// A picture not drawn for a while (a strip the player left, the dressing
// screen's pictures during the judging) goes back to disk and is read again,
// whole, by the frame that draws it next.
TEST(TextureBudget, PicturesNotDrawnForAWhileGoBackToDisk) {
  engine::setLogToStdout(false);
  Art art;
  Target t;
  engine::SpriteCache cache(t.renderer, art.root, withDisk(art));
  askAhead(cache, {"a", "b"}, false);
  cache.noteScene("Dressing");
  frame(cache, {"a", "b"});
  askAhead(cache, {"c"}, false);  // the next scene's, asked for ahead: kept
  for (std::uint64_t i = 0; i < engine::SpriteCache::kIdleFrames / 2; ++i) frame(cache, {"a", "b"});
  for (std::uint64_t i = 0; i <= engine::SpriteCache::kIdleFrames + 30; ++i) frame(cache, {"b"});
  EXPECT_EQ(held(cache), "bc");
  EXPECT_TRUE(cache.onDisk("a", kWidth));
  expectReadBackWhole(cache, "a");
  EXPECT_EQ(held(cache), "abc");
  cache.detachRenderer();
}
