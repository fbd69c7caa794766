#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"

namespace fs = std::filesystem;
using engine::DrawItem;

namespace {

// The renderer skips an item that an opaque plain rectangle drawn later
// covers. A wrong skip loses pixels the player should see, so every case that
// is skipped is also drawn for real: each pixel the item paints on its own
// must be one the cover paints on its own.
struct Covered {
  const char* name;
  int width, height;  // output pixels
  DrawItem under, over;
  bool hidden;
};

const engine::Rect kStrip{0, 20, 1080, 310};  // a contest item strip, in canvas units (y up)

DrawItem plain(engine::Rect r, engine::Color color = {255, 244, 248, 255}) {
  DrawItem d;
  d.center = r.center();
  d.size = {r.width(), r.height()};
  d.color = color;
  return d;
}

DrawItem picture(engine::Vec2 center, engine::Vec2 size, float angle = 0) {
  DrawItem d;
  d.center = center;
  d.size = size;
  d.angle = angle;
  d.color = {220, 20, 40, 255};
  d.sprite = "card";
  return d;
}

DrawItem clippedTo(DrawItem d, engine::Rect clip) {
  d.clipped = true;
  d.clip = clip;
  return d;
}

DrawItem label(engine::Vec2 center) {
  DrawItem d;
  d.kind = DrawItem::Kind::Text;
  d.center = center;
  d.size = {300, 60};  // the text runs past its box
  d.text = "a long price label";
  d.font = "Quicksand-Bold";
  d.fontSize = 60;
  d.color = {220, 20, 40, 255};
  return d;
}

DrawItem with(DrawItem d, void (*change)(DrawItem&)) {
  change(d);
  return d;
}

// A strip's item, out of the strip's mask at its end and above and below it:
// the mask alone bounds what it draws, as for the strips stacked under the top one.
const DrawItem kItemInStrip = clippedTo(picture({1020, 165}, {220, 400}), kStrip);

class CoveredItems : public testing::TestWithParam<Covered> {
 protected:
  static void SetUpTestSuite() { engine::setLogToStdout(false); }

  // The pixels that differ from the black background once `list` is drawn.
  std::vector<bool> painted(const engine::DrawList& list, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      engine::CanvasRenderer canvas(renderer, fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art",
                                    fs::path(RUNWAY_TEST_CONTENT) / "fonts", {0, 0, 0, 255});
      canvas.draw(list, w, h);
    }
    std::vector<bool> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = (row[x] & 0xffffff) != 0;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
  }
};

TEST_P(CoveredItems, AreSkippedOnlyWhenNothingOfThemWouldShow) {
  const Covered& c = GetParam();
  const engine::Letterbox box = engine::Letterbox::fit(c.width, c.height);
  const int x0 = static_cast<int>(std::floor(box.offsetX)), y0 = static_cast<int>(std::floor(box.offsetY));
  const SDL_Rect canvas{x0, y0, static_cast<int>(std::ceil(box.offsetX + engine::kCanvasWidth * box.scale)) - x0,
                        static_cast<int>(std::ceil(box.offsetY + engine::kCanvasHeight * box.scale)) - y0};
  EXPECT_EQ(engine::findHidden({c.under, c.over}, box, canvas)[0], c.hidden);
  // A rectangle drawn before an item never hides it.
  EXPECT_FALSE(engine::findHidden({c.over, c.under}, box, canvas)[1]);
  if (!c.hidden) return;

  const std::vector<bool> item = painted({c.under}, c.width, c.height);
  const std::vector<bool> cover = painted({c.over}, c.width, c.height);
  std::size_t shownAnyway = 0, paintedAtAll = 0;
  for (std::size_t i = 0; i < item.size(); ++i) {
    paintedAtAll += item[i];
    shownAnyway += item[i] && !cover[i];
  }
  EXPECT_GT(paintedAtAll, 0u) << "the item draws nothing on its own: the case shows nothing";
  EXPECT_EQ(shownAnyway, 0u) << "pixels of the skipped item the cover leaves uncovered";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredItems,
    testing::Values(
        // The stacked strips: hidden at the headless size and in the default window.
        Covered{"StripItemUnderTheTopStrip", 1080, 1920, kItemInStrip, plain(kStrip), true},
        Covered{"StripItemUnderTheTopStripInTheWindow", 540, 960, kItemInStrip, plain(kStrip), true},
        // At an odd size the mask's edges fall inside pixels that the cover
        // rounds away: drawn, since one row of it could show.
        Covered{"StripItemAtAnOddWindowSize", 517, 911, kItemInStrip, plain(kStrip), false},
        Covered{"UnderATranslucentCover", 1080, 1920, kItemInStrip, plain(kStrip, {255, 244, 248, 240}), false},
        Covered{"UnderAPicture", 1080, 1920, kItemInStrip, picture(kStrip.center(), {1080, 290}), false},
        Covered{"UnderATurnedCover", 1080, 1920, picture({540, 960}, {100, 100}),
                with(plain({240, 660, 840, 1260}), [](DrawItem& d) { d.angle = 5; }), false},
        Covered{"OnePixelPastTheCover", 1080, 1920, picture({540, 960.5f}, {200, 200}), plain({440, 860, 640, 1060}),
                false},
        Covered{"TurnedItemInside", 1080, 1920, picture({540, 960}, {200, 200}, 45), plain({380, 800, 700, 1120}), true},
        Covered{"UnderTheEmptyPartOfAFill", 1080, 1920, picture({740, 960}, {100, 100}),
                with(plain({240, 660, 840, 1260}), [](DrawItem& d) { d.fill = 0.5f; }), false},
        Covered{"UnderTheFilledPartOfAFill", 1080, 1920, picture({340, 960}, {100, 100}),
                with(plain({240, 660, 840, 1260}), [](DrawItem& d) { d.fill = 0.5f; }), true},
        // A cover cut by its own mask covers only what the mask lets through.
        Covered{"UnderACoverCutByItsMask", 1080, 1920, picture({740, 960}, {100, 100}),
                clippedTo(plain({240, 660, 840, 1260}), {240, 660, 640, 1260}), false},
        // A text may run past its box: only a cover over its whole mask hides it.
        Covered{"TextUnderACoverOfItsBox", 1080, 1920, label({540, 960}), plain({380, 920, 700, 1000}), false},
        Covered{"TextUnderACoverOfItsMask", 1080, 1920, clippedTo(label({540, 960}), {340, 910, 740, 1010}),
                plain({340, 910, 740, 1010}), true},
        Covered{"TextUnderAFullScreenCover", 540, 960, label({540, 960}), plain({0, 0, 1080, 1920}), true}),
    [](const testing::TestParamInfo<Covered>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The draw log (for the bare replay) records a plain rectangle as the fill it
// is drawn with: no texture, its whole pixels and its colour.
TEST(DrawLog, RecordsAPlainRectangleAsAFill) {
  engine::setLogToStdout(false);
  const fs::path dir = fs::temp_directory_path() / ("runway-fill-log-" + std::to_string(::getpid()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::CanvasRenderer canvas(renderer, fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art",
                                  fs::path(RUNWAY_TEST_CONTENT) / "fonts", {0, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(canvas.drawAndLog({plain(kStrip, {10, 20, 30, 200})}, {1080, 1920}, 1080, 1920, dir, &error)) << error;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::ifstream in(dir / "draws.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("textures 0\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("copy -1 0 0 0 0 0 1610 1080 290 0 0 0 0 0 10 20 30 200 0 0 1080 1920\n"),
            std::string::npos)
      << text.str();
  fs::remove_all(dir);
}

}  // namespace
