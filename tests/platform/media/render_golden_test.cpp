/*
 * Draws one frame of a fixture scene without a window, saves it as a PNG and compares that file
 * with a stored one. Both PNGs go through the same loader, so they reach the pixel loop in one
 * layout. Two limits then apply: one on how many pixels are clearly off, one on the average error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/ui/ui_components.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(RUNWAY_TEST_FIXTURES) / "render";
const fs::path kGolden = kFixture / "golden.png";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the file can't be loaded or converted, so callers check before use. Converting gives
// 32-bit pixels whatever the PNG's own format, which the Uint32 reads and the shifts below rely
// on.
Surface loadRgb(const fs::path& png) {
  Surface loaded(IMG_Load(png.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
}

// The fixture scene (pictures, texts, fill, rotation, depth, a disabled
// button, a mask) rendered headless must match the committed picture, give or
// take font hinting and rounding. RUNWAY_UPDATE_GOLDEN=1 rewrites the picture
// after a deliberate change to how things are drawn; look at it before
// committing.
TEST(RenderGolden, FixtureSceneLooksAsCommitted) {
  engine::setLogToStdout(false);
  engine::registerUiComponents();
  engine::Engine e;
  engine::SceneLoader loader(kFixture);
  e.setSceneList(loader.readSceneList());
  e.setSceneSource(loader.source());
  ASSERT_TRUE(e.loadSceneNow("Golden"));
  engine::DisplayOptions options;
  options.contentDir = kFixture;
  options.fontDir = fs::path(RUNWAY_TEST_CONTENT) / "fonts";
  auto display = engine::createHeadlessDisplay(options);
  ASSERT_TRUE(display);
  e.frame(1.0 / 60.0);

  // The process id keeps runs side by side from overwriting each other's picture. The file is not
  // removed, so a failure message can point to it.
  const fs::path actual = fs::path(::testing::TempDir()) / ("runway-golden-actual-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(display->screenshot(e, actual, &error)) << error;
  if (const char* update = std::getenv("RUNWAY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    fs::copy_file(actual, kGolden, fs::copy_options::overwrite_existing);
    // Skipping also leaves the test here, so a rewriting run compares nothing.
    GTEST_SKIP() << "golden picture rewritten: " << kGolden;
  }

  Surface want = loadRgb(kGolden), got = loadRgb(actual);
  ASSERT_TRUE(want) << "no golden picture at " << kGolden << "; run with RUNWAY_UPDATE_GOLDEN=1";
  ASSERT_TRUE(got);
  ASSERT_EQ(got->w, 1080);
  ASSERT_EQ(got->h, 1920);
  // The loops index both pictures by the size of `got`, so a smaller `want` would be read out of
  // bounds.
  ASSERT_EQ(want->w, got->w);
  ASSERT_EQ(want->h, got->h);
  long differing = 0;
  double total = 0;
  for (int y = 0; y < got->h; ++y) {
    // The pitch counts bytes and may include padding, so rows are stepped in bytes before the
    // cast.
    const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
    const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(got->pixels) + y * got->pitch);
    for (int x = 0; x < got->w; ++x) {
      int worst = 0;
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(static_cast<int>((a[x] >> shift) & 0xff) - static_cast<int>((b[x] >> shift) & 0xff));
        worst = std::max(worst, d);
        total += d;
      }
      // Channel differences of 10, 33 and 0 count as one differing pixel and add 43 to the total.
      if (worst > 32) ++differing;
    }
  }
  const double pixels = static_cast<double>(got->w) * got->h;
  // Of 1080 x 1920 = 2073600 pixels, at most 4147 may differ.
  EXPECT_LT(static_cast<double>(differing) / pixels, 0.002) << "see " << actual;
  // Catches a slight shift over the whole picture, which stays under 32 per channel.
  EXPECT_LT(total / (pixels * 3), 0.5) << "see " << actual;
}

}  // namespace
