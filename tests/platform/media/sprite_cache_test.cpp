#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <vector>
#include <limits>

#include "platform/core/log.h"
#include "platform/media/sprite_cache.h"

namespace {

struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST(SpriteCache, SizeStepsAreCloseAboveTheWantedSize) {
  int previous = 0;
  for (float wanted = 1; wanted < 4000; wanted *= 1.01f) {
    const int w = engine::SpriteCache::bucketWidth(wanted);
    EXPECT_GE(static_cast<float>(w), wanted - 1e-3f);
    EXPECT_LE(static_cast<float>(w), wanted * 1.045f + 1);
    EXPECT_GE(w, previous);  // never smaller for a bigger size
    previous = w;
  }
  for (float huge : {1e6f, 1e10f, 3e38f, std::numeric_limits<float>::infinity()})
    EXPECT_EQ(engine::SpriteCache::bucketWidth(huge), 4096) << huge;
}

TEST(SpriteCache, AnSvgIsRasterisedOncePerSizeStep) {
  engine::setLogToStdout(false);
  SoftwareTarget t;
  engine::SpriteCache cache(t.renderer, std::filesystem::path(RUNWAY_TEST_FIXTURES) / "render" / "art");
  const auto* a = cache.get("card", 300, 214);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width, engine::SpriteCache::bucketWidth(300));
  EXPECT_EQ(cache.get("card", 299.5f, 214), a);  // the same step: the same texture
  EXPECT_EQ(cache.rasterCount(), 1u);
  const auto* big = cache.get("card", 700, 500);
  ASSERT_TRUE(big);
  EXPECT_EQ(cache.rasterCount(), 2u);
  // A stretched draw rasterises at the larger scale of the two axes.
  EXPECT_EQ(cache.get("card", 100, 500)->width, engine::SpriteCache::bucketWidth(700));
  // PNGs are loaded once at their own size whatever they are drawn at.
  EXPECT_EQ(cache.get("check", 500, 500)->width, 16);
  EXPECT_EQ(cache.rasterCount(), 2u);
}

TEST(SpriteCache, ASlideInDepthRasterisesAFewTimesNotEveryFrame) {
  engine::setLogToStdout(false);
  SoftwareTarget t;
  engine::SpriteCache cache(t.renderer, std::filesystem::path(RUNWAY_TEST_FIXTURES) / "render" / "art");
  // The close-up: 2.8 times larger over 30 frames, then back out.
  std::vector<float> sizes;
  for (int f = 0; f <= 30; ++f) sizes.push_back(200.0f * std::pow(2.8f, static_cast<float>(f) / 30));
  for (int f = 30; f >= 0; --f) sizes.push_back(sizes[static_cast<std::size_t>(f)]);
  for (float wanted : sizes) {
    const auto* tex = cache.get("card", wanted, wanted * 0.714f);
    ASSERT_TRUE(tex);
    // Never blurrier than wanted, never more than half again as large.
    EXPECT_GE(static_cast<float>(tex->width), wanted - 1);
    EXPECT_LE(static_cast<float>(tex->width), wanted * 1.5f * 1.045f + 1);
    cache.endFrame();
  }
  // A raster per 4 % size step would be about 25 of them.
  EXPECT_LE(cache.rasterCount(), 5u);
}

TEST(SpriteCache, AMissingOrOutsidePictureIsNullAndLoggedOnce) {
  engine::setLogToStdout(false);
  engine::clearRecentLogLines();
  SoftwareTarget t;
  engine::SpriteCache cache(t.renderer, std::filesystem::path(RUNWAY_TEST_FIXTURES) / "render" / "art");
  EXPECT_EQ(cache.get("nothing/here", 10, 10), nullptr);
  EXPECT_EQ(cache.get("nothing/here", 20, 20), nullptr);
  EXPECT_EQ(cache.get("../scenes/index", 20, 20), nullptr);
  int mentions = 0;
  for (const auto& line : engine::recentLogLines()) mentions += line.find("nothing/here") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_TRUE(engine::logContains("not a name under the art folder"));
}

}  // namespace
