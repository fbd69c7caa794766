#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/rasterizer.h"
#include "platform/media/sprite_cache.h"
#include "platform/services/fifo.h"

namespace fs = std::filesystem;

namespace {

// An art folder of one plain red square and a disk cache folder beside it,
// both new for each test.
struct Folders {
  Folders() {
    root = fs::path(::testing::TempDir()) /
           ("runway-raster-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "art");
    std::ofstream(root / "art" / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
    // Proportions the rasteriser rounds up by a texel at many widths.
    std::ofstream(root / "art" / "odd.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="420" height="160" viewBox="0 0 420 160">)"
        << R"(<rect width="420" height="160" fill="#00ff00"/></svg>)";
  }
  ~Folders() { fs::remove_all(root); }
  fs::path art() const { return root / "art"; }
  fs::path cache() const { return root / "cache"; }
  engine::SpriteCacheOptions options(int threads) const { return {threads, cache(), 64ull << 20}; }
  fs::path root;
};

struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 pixel(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

int entries(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) n += e.path().extension() == ".raster";
  return n;
}

fs::path onlyEntry(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".raster") return e.path();
  return {};
}

// The entry a first start leaves for the red square at 300 texels.
fs::path madeEntry(const Folders& f, const Target& t) {
  { engine::SpriteCache(t.renderer, f.art(), f.options(0)).get("red", 300, 300); }
  return onlyEntry(f.cache());
}

TEST(RasterDiskCache, ASecondStartReadsTheRasterInsteadOfMakingIt) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  {
    engine::SpriteCache first(t.renderer, f.art(), f.options(0));
    ASSERT_TRUE(first.get("red", 200, 200));
    EXPECT_EQ(first.rasterizer().rasterisations(), 1u);
  }
  EXPECT_EQ(entries(f.cache()), 1);
  engine::SpriteCache second(t.renderer, f.art(), f.options(0));
  const auto* tex = second.get("red", 200, 200);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, engine::SpriteCache::bucketWidth(200));
  EXPECT_EQ(second.rasterizer().rasterisations(), 0u);
  EXPECT_EQ(second.rasterizer().diskCache()->hits(), 1u);
  // Another size is another entry.
  ASSERT_TRUE(second.get("red", 900, 900));
  EXPECT_EQ(second.rasterizer().rasterisations(), 1u);
  EXPECT_EQ(entries(f.cache()), 2);
}

// The rasteriser may make a texel more than the width asked for; the entry
// is still the one for that width, read back without complaint.
TEST(RasterDiskCache, AnEntryARasterRoundedUpIsReadBack) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  std::vector<float> widths;
  for (float w = 40; w < 400; w += 11) widths.push_back(w);
  widths.push_back(216);
  {
    engine::SpriteCache first(t.renderer, f.art(), f.options(0));
    for (float w : widths) ASSERT_TRUE(first.get("odd", w, w * 160 / 420));
  }
  engine::SpriteCache second(t.renderer, f.art(), f.options(0));
  for (float w : widths) ASSERT_TRUE(second.get("odd", w, w * 160 / 420));
  EXPECT_EQ(second.rasterizer().rasterisations(), 0u);
  EXPECT_EQ(second.rasterizer().diskCache()->damaged(), 0u);
}

TEST(RasterDiskCache, ADamagedEntryIsLoggedAndMadeAgain) {
  engine::setLogToStdout(false);
  struct Case {
    const char* what;
    void (*damage)(const fs::path&);
    const char* logged;
  };
  const Case cases[] = {
      {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 100); }, "is cut short"},
      {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }, "is cut short"},
      {"a pixel changed",
       [](const fs::path& p) {
         std::fstream io(p, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
         io.put('\x5a');
       },
       "checksum does not match"},
      {"not an entry", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "hello"; }, "cut short"},
      {"longer", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "tail"; },
       "longer than its raster"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders f;
    Target t;
    const fs::path entry = madeEntry(f, t);
    ASSERT_FALSE(entry.empty());
    const auto goodSize = fs::file_size(entry);
    c.damage(entry);
    engine::clearRecentLogLines();
    engine::SpriteCache again(t.renderer, f.art(), f.options(0));
    ASSERT_TRUE(again.get("red", 300, 300));
    EXPECT_EQ(again.rasterizer().rasterisations(), 1u);
    EXPECT_EQ(again.rasterizer().diskCache()->damaged(), 1u);
    EXPECT_TRUE(engine::logContains(c.logged));
    EXPECT_TRUE(engine::logContains("rasterised again"));
    // Rebuilt whole: the next start reads it.
    EXPECT_EQ(fs::file_size(entry), goodSize);
    engine::SpriteCache third(t.renderer, f.art(), f.options(0));
    ASSERT_TRUE(third.get("red", 300, 300));
    EXPECT_EQ(third.rasterizer().rasterisations(), 0u);
  }
}

// Rasters shipped with the game are read as cache entries, but that folder
// is the game's own: what is not there is rasterised and not added, and an
// entry that cannot be used is skipped, not removed or touched.
TEST(RasterDiskCache, AReadOnlyCacheIsReadAndNeverWritten) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  const fs::path entry = madeEntry(f, t);
  ASSERT_FALSE(entry.empty());
  engine::SpriteCacheOptions shipped = f.options(0);
  shipped.diskCacheReadOnly = true;
  {
    engine::SpriteCache cache(t.renderer, f.art(), shipped);
    ASSERT_TRUE(cache.get("red", 300, 300));
    EXPECT_EQ(cache.rasterizer().rasterisations(), 0u);
    ASSERT_TRUE(cache.get("red", 900, 900));
    EXPECT_EQ(cache.rasterizer().rasterisations(), 1u);
  }
  EXPECT_EQ(entries(f.cache()), 1);
  fs::resize_file(entry, fs::file_size(entry) - 100);
  const auto when = fs::last_write_time(entry);
  std::ofstream(f.cache() / (std::string(40, 'a') + "-300.raster.tmp-4194304-1")) << "half";
  engine::SpriteCache cache(t.renderer, f.art(), shipped);
  ASSERT_TRUE(cache.get("red", 300, 300));
  EXPECT_EQ(cache.rasterizer().rasterisations(), 1u);
  EXPECT_TRUE(fs::exists(entry));
  EXPECT_EQ(fs::last_write_time(entry), when);
  EXPECT_EQ(std::distance(fs::directory_iterator(f.cache()), fs::directory_iterator()), 2);
}

// A FIFO under an entry's name would block the open for good; a file larger
// than any raster is not read, and not ours to delete.
TEST(RasterDiskCache, WhatIsNoEntryIsSkippedWithoutWaitingOrReading) {
  engine::setLogToStdout(false);
  constexpr std::uintmax_t kLargerThanAnyEntry = 32 + 4096ull * 4096 * 4 + 1;
  struct Case {
    const char* what;
    bool fifo;
    const char* logged;
  };
  for (const Case& c : {Case{"a FIFO", true, "it is not a regular file"},
                        Case{"too large", false, "larger than any entry"}}) {
    SCOPED_TRACE(c.what);
    Folders f;
    Target t;
    const fs::path entry = madeEntry(f, t);
    ASSERT_FALSE(entry.empty());
    fs::remove(entry);
    std::optional<engine::testkit::Fifo> fifo;
    if (c.fifo) {
      fifo.emplace(entry);
    } else {
      std::ofstream(entry) << "x";
      fs::resize_file(entry, kLargerThanAnyEntry);  // sparse: takes no room
    }
    engine::clearRecentLogLines();
    engine::SpriteCache again(t.renderer, f.art(), f.options(0));
    ASSERT_TRUE(again.get("red", 300, 300));
    EXPECT_EQ(again.rasterizer().rasterisations(), 1u);
    EXPECT_TRUE(engine::logContains(c.logged));
    if (!c.fifo) {
      std::uintmax_t keptSize = 0;
      for (const auto& e : fs::directory_iterator(f.cache()))
        if (e.path().filename().string().starts_with(entry.filename().string() + ".corrupt-")) keptSize = e.file_size();
      EXPECT_EQ(keptSize, kLargerThanAnyEntry) << "kept aside as it was";
    }
  }
}

// Killed window runs leave entries half written; the next start, headless
// too, clears them before anything is drawn. Other files are left alone.
TEST(RasterDiskCache, TheStartSweepsItsOwnStaleTempFilesOnly) {
  engine::setLogToStdout(false);
  Folders f;
  fs::create_directories(f.cache());
  const std::string entry = std::string(40, 'a') + "-300.raster";
  const std::string stale = entry + ".tmp-4194304-1";  // past the kernel's largest pid
  const std::vector<std::string> kept = {entry, entry + ".tmp-" + std::to_string(::getppid()) + "-1",
                                         "notes.txt.tmp-4194304-1", "abc-300.raster.tmp-4194304-1"};
  for (const std::string& name : kept) std::ofstream(f.cache() / name) << "x";
  std::ofstream(f.cache() / stale) << "x";
  engine::clearRecentLogLines();
  engine::SpriteCache cache(nullptr, f.art(), f.options(0));
  EXPECT_FALSE(fs::exists(f.cache() / stale));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(f.cache() / name)) << name;
  EXPECT_TRUE(engine::logContains("removed 1 temporary file"));
}

TEST(RasterDiskCache, OverItsBudgetTheEntriesUsedLongestAgoGo) {
  engine::setLogToStdout(false);
  Folders f;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);  // 256 KiB
  ASSERT_TRUE(s);
  {
    // Room for three entries; the fourth makes it evict down to three quarters.
    engine::RasterDiskCache cache(f.cache(), 3 * (256u << 10) + 1024);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
      cache.store("k" + std::to_string(i), *s);
      fs::last_write_time(f.cache() / ("k" + std::to_string(i) + ".raster"), now - std::chrono::hours(10 - i));
    }
    // Reading k0 makes it the most recently used.
    SDL_Surface* read = cache.load("k0", 256);
    ASSERT_TRUE(read);
    SDL_FreeSurface(read);
    cache.store("k3", *s);
  }
  EXPECT_TRUE(fs::exists(f.cache() / "k0.raster"));
  EXPECT_FALSE(fs::exists(f.cache() / "k1.raster"));
  EXPECT_FALSE(fs::exists(f.cache() / "k2.raster"));
  EXPECT_TRUE(fs::exists(f.cache() / "k3.raster"));
  EXPECT_TRUE(engine::logContains("used longest ago"));
  SDL_FreeSurface(s);
}

// The frame that first shows a picture does not wait for it: it is drawn
// without it, and the display is told to draw again once it has arrived.
TEST(RasterThreads, AFrameNeverWaitsForAPicture) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  auto sprites = std::make_shared<engine::SpriteCache>(nullptr, f.art(), f.options(2));
  engine::CanvasRenderer canvas(t.renderer, f.art(), f.root, engine::Color{0, 0, 255, 255}, sprites);
  engine::DrawItem red;
  red.center = {540, 960};
  red.size = {1080, 1920};
  red.sprite = "red";
  const engine::DrawList list{red};

  canvas.draw(list, 108, 192);
  EXPECT_EQ(t.pixel(54, 96), 0x0000ffu) << "the first frame shows the background, not a plain rectangle";
  sprites->rasterizer().waitIdle();
  EXPECT_TRUE(sprites->collect()) << "the frame that went without it must be drawn again";
  canvas.draw(list, 108, 192);
  EXPECT_EQ(t.pixel(54, 96), 0xff0000u);
  EXPECT_FALSE(sprites->collect()) << "nothing new: no redraw";
  EXPECT_EQ(sprites->rasterizer().rasterisations(), 1u);
}

TEST(RasterThreads, AnotherSizeStandsInWhileTheWantedOneIsMade) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  engine::SpriteCache cache(t.renderer, f.art(), f.options(1));
  bool pending = false;
  EXPECT_EQ(cache.get("red", 100, 100, &pending), nullptr);
  EXPECT_TRUE(pending);
  cache.rasterizer().waitIdle();
  cache.collect();
  const auto* small = cache.get("red", 100, 100, &pending);
  ASSERT_TRUE(small);
  EXPECT_FALSE(pending);
  // Three times larger: the small one is drawn until the large one is there.
  EXPECT_EQ(cache.get("red", 300, 300, &pending), small);
  EXPECT_TRUE(pending);
  EXPECT_EQ(cache.get("red", 300, 300, &pending), small) << "asked once, not once per frame";
  cache.rasterizer().waitIdle();
  cache.collect();
  const auto* large = cache.get("red", 300, 300, &pending);
  ASSERT_TRUE(large);
  EXPECT_FALSE(pending);
  EXPECT_EQ(large->width, engine::SpriteCache::bucketWidth(300));
  EXPECT_EQ(cache.rasterizer().rasterisations(), 2u);
}

TEST(RasterThreads, PicturesAskedForBeforeTheRendererExistsAreReadyWhenItDoes) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  engine::SpriteCache cache(nullptr, f.art(), f.options(2));
  cache.prefetch("red", 400, 200, true);  // kept square: 200 x 200
  cache.prefetch("red", 400, 200, true);  // asked once
  cache.prefetch("nothing/here", 10, 10, false);
  cache.rasterizer().waitIdle();
  EXPECT_FALSE(cache.collect()) << "no renderer yet: the raster waits";
  cache.attachRenderer(t.renderer);
  cache.collect();
  bool pending = true;
  const auto* tex = cache.get("red", 200, 200, &pending);
  ASSERT_TRUE(tex);
  EXPECT_FALSE(pending);
  EXPECT_EQ(cache.rasterizer().rasterisations(), 1u);
  cache.detachRenderer();
}

// Rasters arriving together become textures a few per frame, so a scene's
// worth of them does not stall one frame; one that a draw wants is made a
// texture at once.
TEST(RasterThreads, ArrivalsBecomeTexturesAFewPerFrameAndAtOnceWhenDrawn) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  engine::SpriteCache cache(t.renderer, f.art(), f.options(2));
  for (float size : {40.0f, 100.0f, 300.0f}) cache.prefetch("red", size, size, false);
  cache.rasterizer().waitIdle();
  cache.collect(0);  // no time to spare: the one it must make
  EXPECT_EQ(cache.rasterCount(), 1u);
  bool pending = true;
  const auto* drawn = cache.get("red", 300, 300, &pending);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(pending);
  EXPECT_EQ(drawn->width, engine::SpriteCache::bucketWidth(300));
  EXPECT_EQ(cache.rasterCount(), 2u);
  cache.collect();
  EXPECT_EQ(cache.rasterCount(), 3u);
  EXPECT_EQ(cache.rasterizer().rasterisations(), 3u);
}

// The close-up: with its large raster made ahead, the zoom in and back out
// draws from the rasters there are, asking for none at the steps between.
TEST(RasterThreads, AZoomWithItsLargeRasterMadeAheadAsksForNoOther) {
  engine::setLogToStdout(false);
  Folders f;
  Target t;
  engine::SpriteCache cache(t.renderer, f.art(), f.options(1));
  cache.prefetch("red", 100, 100, false);
  cache.prefetch("red", 280, 280, false);
  cache.rasterizer().waitIdle();
  cache.collect(engine::SpriteCache::kEverything);
  ASSERT_EQ(cache.rasterCount(), 2u);
  std::vector<float> sizes;
  for (int frame = 0; frame <= 30; ++frame) sizes.push_back(100.0f * std::pow(2.8f, static_cast<float>(frame) / 30));
  for (int frame = 30; frame >= 0; --frame) sizes.push_back(sizes[static_cast<std::size_t>(frame)]);
  for (float size : sizes) {
    bool pending = true;
    ASSERT_TRUE(cache.get("red", size, size, &pending)) << size;
    EXPECT_FALSE(pending) << size;
    cache.endFrame();
  }
  cache.rasterizer().waitIdle();
  EXPECT_EQ(cache.rasterizer().rasterisations(), 2u);
}

}  // namespace

// Raster threads starting on their first pictures together: SDL makes the
// pixel format the rasters share on whichever thread asks first, and another
// thread must never read it while it is made or freed. The thread-sanitizer
// run is where a fault here shows; every round also checks what was made.
TEST(RasterThreads, ThreadsStartingTogetherEachMakeTheirRaster) {
  engine::setLogToStdout(false);
  Folders f;
  std::ifstream in(f.art() / "red.svg");
  const auto svg = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  for (int round = 0; round < 12; ++round) {
    // Every second round reads from the disk cache what the round before made.
    engine::Rasterizer r({4, f.cache(), 64ull << 20});
    for (int i = 0; i < 8; ++i) r.request("red", 20 + 10 * i + round / 2, svg, false);
    r.waitIdle();
    auto made = r.takeFinished();
    ASSERT_EQ(made.size(), 8u) << "round " << round;
    for (auto& m : made) {
      ASSERT_TRUE(m.surface) << m.error;
      EXPECT_NEAR(m.surface->w, m.width, 1);  // the rasteriser may round up a texel
      SDL_FreeSurface(m.surface);
    }
    EXPECT_EQ(r.rasterisations(), round % 2 ? 0u : 8u) << "round " << round;
  }
}

// A core is left to the frames, and no more than four threads are made.
TEST(RasterThreads, ThreadCountFitsTheCores) {
  struct Case {
    unsigned cores;
    int threads;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {64, 4}};
  for (const Case& c : cases) EXPECT_EQ(engine::Rasterizer::threadsFor(c.cores), c.threads) << c.cores << " cores";
}

// A game started on two cores of a larger machine (taskset, a container)
// counts the two it may use, not the machine's.
TEST(RasterThreads, TheCoresCountedAreTheOnesThisProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "needs a machine of three cores or more";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two), ++taken;
  ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);  // this thread only
  const unsigned cores = engine::usableCores();
  const int threads = engine::Rasterizer::defaultThreads();
  ::sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(cores, 2u);
  EXPECT_EQ(threads, 1);
}

// How many threads of this process run at idle priority (the policy is the
// 41st field of each thread's stat line).
int idleThreads() {
  int idle = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "stat");
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 41 && rest >> field; ++i) {}
    if (field == std::to_string(SCHED_IDLE)) ++idle;
  }
  return idle;
}

// A start's pictures are made just behind the main thread, while the window
// opens; once a loading bar is up, only on a core its frames leave idle.
TEST(RasterThreads, PutBehindTheFramesTheyRunOnlyWhenACoreIsIdle) {
  Folders f;
  std::ifstream in(f.art() / "red.svg");
  const auto svg = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int before = idleThreads();
  engine::Rasterizer r({2, {}, 0});
  r.request("red", 20, svg, false);
  r.request("red", 21, svg, false);
  r.waitIdle();
  EXPECT_EQ(idleThreads(), before) << "a start's rasters";
  r.putBehindFrames();
  for (int i = 0; i < 16; ++i) r.request("red", 30 + i, svg, false);  // both threads take one
  r.waitIdle();
  EXPECT_GE(idleThreads(), before + 1);
  for (auto& m : r.takeFinished()) SDL_FreeSurface(m.surface);
}
