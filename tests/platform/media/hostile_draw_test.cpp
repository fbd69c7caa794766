#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/sprite_cache.h"
#include "../services/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Draw lists a scene file could ask for that once crashed the renderer or went
// past what a float-to-int conversion can hold. Each is drawn on the headless
// canvas size and the renderer torn down again; the sanitizer builds catch the
// undefined behaviour, every build catches the crashes.
struct HostileDraw {
  const char* name;
  engine::DrawItem item;
  const char* logged;  // a line the draw must log, or empty
};

engine::DrawItem image(engine::Vec2 size, float angle, const char* sprite = "") {
  engine::DrawItem d;
  d.size = size;
  d.angle = angle;
  d.color = {48, 160, 96, 255};
  d.sprite = sprite;
  return d;
}

engine::DrawItem text(const char* font, float fontSize, engine::Vec2 size) {
  engine::DrawItem d;
  d.kind = engine::DrawItem::Kind::Text;
  d.size = size;
  d.text = "hi";
  d.font = font;
  d.fontSize = fontSize;
  d.outlineWidth = fontSize / 10;
  d.color = {255, 255, 255, 255};
  return d;
}

engine::DrawItem clippedTo(engine::DrawItem d, engine::Rect clip) {
  d.clipped = true;
  d.clip = clip;
  return d;
}

class HostileDraws : public testing::TestWithParam<HostileDraw> {};

TEST_P(HostileDraws, DrawSafely) {
  engine::setLogToStdout(false);
  engine::clearRecentLogLines();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    engine::CanvasRenderer canvas(renderer, fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art",
                                  fs::path(RUNWAY_TEST_CONTENT) / "fonts", {0, 0, 0, 255});
    const engine::DrawList list{GetParam().item, text("Quicksand-Bold", 40, {400, 100})};
    canvas.draw(list, 1080, 1920);
    canvas.draw(list, 1080, 1920);
  }  // the caches close their fonts and textures here
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (*GetParam().logged) {
    EXPECT_TRUE(engine::logContains(GetParam().logged));
  }
}

const engine::Rect kMask{-200, -200, 200, 200};

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDraws,
    testing::Values(
        HostileDraw{"TurnedHugeImageUnderAMask", clippedTo(image({700, 50020}, 30), kMask), "larger than can be drawn"},
        HostileDraw{"TurnedInfiniteImage", image({1e30f, 1e30f}, 10), "larger than can be drawn"},
        HostileDraw{"HugeSvgSprite", image({1e10f, 10}, 0, "card"), "drawn from a smaller raster"},
        HostileDraw{"HugeMask", clippedTo(image({100, 100}, 0), {-1e20f, -1e20f, 1e20f, 1e20f}), ""},
        HostileDraw{"MissingFont", text("DancingScript-Bolt", 40, {400, 100}), "Font 'DancingScript-Bolt' not found"},
        HostileDraw{"HugeFontAndWrapBox", text("Quicksand-Bold", 1e10f, {1e10f, 1e10f}), ""}),
    [](const testing::TestParamInfo<HostileDraw>& p) { return std::string(p.param.name); });

// A tall, narrow SVG drawn wide: neither side of its raster passes the limit.
TEST(SpriteCache, ATallPictureDrawnHugeGetsABoundedRaster) {
  engine::setLogToStdout(false);
  engine::testkit::TempFolder art;
  std::ofstream(art / "pole.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="1000">)"
                                     R"(<rect width="10" height="1000" fill="#ff0000"/></svg>)";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::SpriteCache cache(renderer, art.path());
    const engine::SpriteCache::Texture* t = cache.get("pole", 1e10f, 1e10f);
    ASSERT_TRUE(t);
    EXPECT_LE(t->width, 4096);
    EXPECT_LE(t->height, 4096);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
