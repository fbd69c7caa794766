#include <gtest/gtest.h>

#include <SDL.h>

#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Hebrew and Arabic read right to left: the letters of such a name come out
// in the order their face shapes them right to left, not mirrored.
TEST_F(FontFallback, RightToLeftNamesAreShapedRightToLeft) {
  const int px = 60;
  for (const std::string name : {"מרים", "مريم"}) {
    SCOPED_TRACE(name);
    const auto* r = fonts_->render("Quicksand-Bold", px, 0, name, 0, engine::TextAlign::Left);
    ASSERT_TRUE(r);
    // The ink per column, drawn by the cache and by the face itself each way.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_Rect dst{0, 0, r->width, r->height};
    SDL_RenderCopy(renderer_.get(), r->texture, nullptr, &dst);
    const auto columns = [](SDL_Surface* s, int width) {
      std::vector<double> ink(static_cast<std::size_t>(width), 0.0);
      for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < std::min(width, s->w); ++x) ink[static_cast<std::size_t>(x)] += (row[x] >> 8) & 0xff;
      }
      return ink;
    };
    const std::vector<double> drawn = columns(target_.get(), r->width);
    TTF_Font* face = nullptr;
    for (const auto& f : fonts_->fallbacks())
      if (!f.bitmap && !face) {
        TTF_Font* candidate = TTF_OpenFontIndex(f.path.string().c_str(), px, f.index);
        int w = 0;
        if (candidate && TTF_GlyphIsProvided32(candidate, name == "מרים" ? 0x5de : 0x645) &&
            TTF_SizeUTF8(candidate, name.c_str(), &w, nullptr) == 0)
          face = candidate;
        else if (candidate)
          TTF_CloseFont(candidate);
      }
    ASSERT_NE(face, nullptr);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    const auto shapedAs = [&](TTF_Direction d) {
      TTF_SetFontDirection(face, d);
      std::unique_ptr<SDL_Surface, SurfaceDeleter> s(TTF_RenderUTF8_Blended(face, name.c_str(), {255, 255, 255, 255}));
      std::unique_ptr<SDL_Surface, SurfaceDeleter> argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      std::vector<double> ink(static_cast<std::size_t>(r->width), 0.0);
      for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < std::min(r->width, argb->w); ++x) ink[static_cast<std::size_t>(x)] += row[x] >> 24;
      }
      return ink;
    };
    // The closest fit over a few pixels' shift: the cache lays a run out on
    // the text's own line, a little aside of the face's own box.
    const auto distance = [&](const std::vector<double>& other) {
      double best = -1;
      for (int shift = -8; shift <= 8; ++shift) {
        double d = 0;
        for (int x = 0; x < static_cast<int>(drawn.size()); ++x) {
          const int from = x - shift;
          const double o = from >= 0 && from < static_cast<int>(other.size()) ? other[static_cast<std::size_t>(from)] : 0;
          d += std::abs(drawn[static_cast<std::size_t>(x)] - o);
        }
        if (best < 0 || d < best) best = d;
      }
      return best;
    };
    const double rightToLeft = distance(shapedAs(TTF_DIRECTION_RTL)), leftToRight = distance(shapedAs(TTF_DIRECTION_LTR));
    TTF_CloseFont(face);
    EXPECT_LT(rightToLeft, leftToRight / 4);
  }
}

}  // namespace

// Fonts opened and letters drawn on a thread before there is a renderer
// draw, once one is attached, what a cache made with the renderer draws; the
// texts made for a renderer go with it, so the cache may outlive it.
TEST_F(FontFallback, FontsWarmedAsideDrawAsAnyOnceARendererIsAttached) {
  const fs::path dir = fs::path(RUNWAY_TEST_CONTENT) / "fonts";
  auto warmed = std::make_shared<engine::FontCache>(nullptr, dir);
  const std::vector<engine::FontCache::Warm> texts = {
      {"Quicksand-Bold", 25, 0, "Welcome, stylist!"},
      {"Lato-Black", 27, 2, "Accept"},
      {"NoSuchFont", 20, 0, "Not now"},
      {"Quicksand-Bold", 25, 0, ""},
  };
  std::thread([warmed, texts] { warmed->warm(texts); }).join();
  warmed->attachRenderer(renderer_.get());
  for (const auto& t : texts) {
    if (t.text.empty()) continue;
    SCOPED_TRACE(t.font);
    for (int outline : {0, t.outline}) {
      const auto* a = warmed->render(t.font, t.pixelSize, outline, t.text, 120, engine::TextAlign::Center);
      const auto* b = fonts_->render(t.font, t.pixelSize, outline, t.text, 120, engine::TextAlign::Center);
      ASSERT_TRUE(a && b && a->texture);
      EXPECT_EQ(a->width, b->width);
      EXPECT_EQ(a->height, b->height);
    }
  }
  EXPECT_GT(warmed->textCount(), 0u);
  warmed->detachRenderer();
  EXPECT_EQ(warmed->textCount(), 0u);
}

// The page fetches the fallback faces only once a text lacks a letter: the
// faces that come into the folders later are found, and a text drawn before
// they came is drawn again with them.
TEST_F(FontFallback, FacesThatArriveLaterDrawTheTextsThatLackedThem) {
  const fs::path dir = fs::temp_directory_path() / ("runway-late-faces-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::FontCache late(renderer_.get(), fs::path(RUNWAY_TEST_CONTENT) / "fonts", std::vector<fs::path>{dir});
  EXPECT_FALSE(late.findFallbacksAgain());
  const int px = 40;
  ASSERT_FALSE(late.missingGlyphs("Quicksand-Bold", "李").empty());
  const auto* before = late.render("Quicksand-Bold", px, 0, "Zoë 李", 0, engine::TextAlign::Left);
  ASSERT_TRUE(before);
  const int boxed = before->width;
  const fs::path cjk = fonts_->fallbacks().front().path;
  fs::create_symlink(cjk, dir / cjk.filename());
  EXPECT_TRUE(late.findFallbacksAgain());
  EXPECT_FALSE(late.findFallbacksAgain());  // nothing new the second time
  EXPECT_TRUE(late.missingGlyphs("Quicksand-Bold", "李").empty());
  const auto* after = late.render("Quicksand-Bold", px, 0, "Zoë 李", 0, engine::TextAlign::Left);
  ASSERT_TRUE(after);
  EXPECT_NE(after->width, boxed);
  EXPECT_EQ(after->width, fonts_->measure("Quicksand-Bold", px, "Zoë 李"));
  fs::remove_all(dir);
}

// Every size of a font is drawn with one open face, resized as texts ask
// (a face per size held megabytes of shaping tables each), and each text,
// drawn between texts of other sizes, comes out pixel for pixel as it does
// from a cache that drew nothing else.
TEST_F(FontFallback, SizesOfAFontShareOneOpenFaceAndEachTextDrawsAsIfAlone) {
  struct Case {
    const char* font;
    int pixelSize, outline;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"Quicksand-Bold", 40, 0, "Welcome, stylist!"},
      {"Quicksand-Bold", 14, 0, "Welcome, stylist!"},
      {"Lato-Black", 27, 2, "Accept"},
      {"Lato-Black", 60, 2, "Accept"},
      {"NoSuchFont", 22, 0, "Not now"},  // the default face, at a size of its own
      {"Quicksand-Bold", 36, 0, "Zoë 李 👗"},  // fallback faces resized too
      {"Quicksand-Bold", 18, 1, "Zoë 李 👗"},
      {"Quicksand-Bold", 40, 0, "Welcome, stylist!"},  // back to a size drawn before, in a new text
  };
  const auto pixelsOf = [&](const engine::FontCache::Rendered& r) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, r.width, r.height};
    SDL_RenderCopy(renderer_.get(), r.texture, nullptr, &dst);
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> pixels;
    for (int y = 0; y < std::min(r.height, target_->h); ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
      pixels.insert(pixels.end(), row, row + std::min(r.width, target_->w));
    }
    return pixels;
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.pixelSize) + " px, outline " + std::to_string(c.outline));
    // Wrapped at a width only the last case sets, so it is a text of its own.
    const int wrap = n + 1 == cases.size() ? 900 : 0;
    const auto* shared = fonts_->render(c.font, c.pixelSize, c.outline, c.text, wrap, engine::TextAlign::Left);
    ASSERT_TRUE(shared && shared->texture);
    const std::vector<Uint32> got = pixelsOf(*shared);
    engine::FontCache alone(renderer_.get(), fs::path(RUNWAY_TEST_CONTENT) / "fonts");
    const auto* want = alone.render(c.font, c.pixelSize, c.outline, c.text, wrap, engine::TextAlign::Left);
    ASSERT_TRUE(want && want->texture);
    EXPECT_EQ(shared->width, want->width);
    EXPECT_EQ(shared->height, want->height);
    EXPECT_TRUE(got == pixelsOf(*want));
    EXPECT_EQ(fonts_->lineHeight(c.font, c.pixelSize), alone.lineHeight(c.font, c.pixelSize));
  }
  for (int outline : {0, 2}) EXPECT_EQ(fonts_->font("Lato-Black", 14, outline), fonts_->font("Lato-Black", 60, outline));
  EXPECT_NE(fonts_->font("Lato-Black", 14, 0), fonts_->font("Lato-Black", 14, 2));
}
