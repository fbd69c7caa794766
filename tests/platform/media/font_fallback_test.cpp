#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/media/font_cache.h"

namespace fs = std::filesystem;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class FontFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 1400, 400, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target_);
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    ASSERT_TRUE(renderer_);
    fonts_ = std::make_unique<engine::FontCache>(renderer_.get(), fs::path(RUNWAY_TEST_CONTENT) / "fonts");
    ASSERT_GE(fonts_->fallbacks().size(), 2u)
        << "the CJK and colour emoji fonts are missing: scripts/install-deps.sh installs fonts-noto-cjk and "
           "fonts-noto-color-emoji";
  }

  // Pixels of the texture drawn alone whose red, green and blue differ: the
  // colour emoji (the letters are rendered white).
  int colouredPixels(const engine::FontCache::Rendered& r) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_Rect dst{0, 0, r.width, r.height};
    SDL_RenderCopy(renderer_.get(), r.texture, nullptr, &dst);
    int coloured = 0;
    for (int y = 0; y < target_->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
      for (int x = 0; x < target_->w; ++x) {
        const Uint32 p = row[x], red = (p >> 16) & 0xff, green = (p >> 8) & 0xff, blue = p & 0xff;
        if (red != green || green != blue) ++coloured;
      }
    }
    return coloured;
  }

  std::unique_ptr<SDL_Surface, SurfaceDeleter> target_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<engine::FontCache> fonts_;
};

// Names as players type them: every letter finds a face in the chain, so none
// draws as the missing-glyph box.
TEST_F(FontFallback, EveryLetterOfATypedNameHasAFace) {
  for (const std::string name : {"Zoë 李 ✨💃", "Ана Ξένια", "김하늘 👑", "さくら ❤️", "מרים مريم", "👩🏽‍🎤 Jo"}) {
    for (const char* font : {"Quicksand-Bold", "DancingScript-Bold", "Lato-Black"}) {
      const auto missing = fonts_->missingGlyphs(font, name);
      EXPECT_TRUE(missing.empty()) << name << " in " << font << ": first missing U+" << std::hex
                                   << (missing.empty() ? 0u : static_cast<unsigned>(missing.front()));
    }
  }
}

TEST_F(FontFallback, ANameWithCjkAndEmojiDrawsAtASaneWidthWithItsEmojiInColour) {
  const int px = 60;
  const std::string name = "Zoë 李 ✨💃";
  const auto* r = fonts_->render("Quicksand-Bold", px, 0, name, 0, engine::TextAlign::Center);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ownColours);
  // "Zoë " then three wide letters and two spaces: each wide one about an em.
  const int latin = fonts_->measure("Quicksand-Bold", px, "Zoë  ");
  EXPECT_GT(r->width, latin + 3 * px * 7 / 10);
  EXPECT_LT(r->width, latin + 3 * px * 16 / 10);
  EXPECT_EQ(fonts_->measure("Quicksand-Bold", px, name), r->width);
  EXPECT_GT(colouredPixels(*r), px * px / 4);
}

// CJK has no spaces: a long name still wraps inside its box.
TEST_F(FontFallback, TextWithoutSpacesWrapsInsideItsWidth) {
  const int px = 40, wrap = 5 * px;
  const auto* one = fonts_->render("Quicksand-Bold", px, 0, "李", 0, engine::TextAlign::Left);
  const auto* r = fonts_->render("Quicksand-Bold", px, 0, "李小龍李小龍李小龍李小龍", wrap, engine::TextAlign::Left);
  ASSERT_TRUE(one && r);
  EXPECT_LE(r->width, wrap);
  EXPECT_GE(r->height, 3 * one->height);
}

}  // namespace
