// Off-screen pictures of one part of the tree: the rest of the screen stays out,
// the PNG decodes at the size asked for, and a bad request says why.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "platform/media/picture_writer.h"
#include "platform/ui/ui_world.h"

namespace {

// Lets a failed ASSERT return early from a test without leaking the surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface decode(const std::string& png) {
  // The last argument makes SDL_image close the stream, whether or not the load succeeds.
  Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
  if (!loaded) return nullptr;
  // Whatever format the PNG decodes to, pixel() needs 32-bit pixels with red in the high colour
  // byte.
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
}

// Works only on a 32-bit surface. The pitch is in bytes and may exceed the width times four, so
// the row is found in bytes first; the mask drops the unused top byte.
Uint32 pixel(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & 0xffffff;
}

// The badge is centred and half the card's size each way: at 720 x 1280 it spans 180 to 540
// across, so the corner shows the card and the middle the badge.
struct PictureWriterTest : ::testing::Test {
  PictureWriterTest() {
    card = &world.element("Card", {0, 0}, {1080, 1920});
    card->getComponent<engine::Image>()->color = {200, 30, 60, 255};
    engine::Object& badge = world.element("Badge", {0, 0}, {540, 960}, card);
    badge.getComponent<engine::Image>()->color = {20, 200, 90, 255};
    // Drawn over the card on the screen, but no part of it.
    world.element("Cover", {0, 0}, {1080, 1920}).getComponent<engine::Image>()->color = {10, 10, 250, 255};
    world.frame();
  }
  engine::testkit::UiWorld world;
  engine::Object* card = nullptr;
  engine::PictureWriter writer{RUNWAY_TEST_CONTENT, {0, 0, 0, 255}};
};

TEST_F(PictureWriterTest, DrawsOnlyThePartAskedForAtTheSizeAskedFor) {
  // The first size comes back after a smaller one, so anything the writer keeps between calls must
  // follow the size. All have the canvas's 9:16 shape, which leaves no bars at the corner.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{90, 160}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    std::string error;
    const std::optional<std::string> png = writer.renderPng(world.engine, *card, w, h, &error);
    ASSERT_TRUE(png) << error;
    // A PNG starts with the byte 0x89, then these three letters.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    const Surface s = decode(*png);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    EXPECT_EQ(pixel(*s, 2, 2), 0xc81e3cu) << "the card, not the cover over it";
    EXPECT_EQ(pixel(*s, w / 2, h / 2), 0x14c85au) << "the card's child on top of it";
  }
}

TEST_F(PictureWriterTest, ABadRequestFailsWithAReason) {
  const auto unconfigured = engine::PictureWriter::makeDefault();
  struct Case {
    const char* name;
    engine::PictureWriter* writer;
    int w, h;
    const char* reason;
  };
  // Each case has one thing wrong, so the reason can come only from that; the two bad sizes test
  // width and height separately.
  for (const Case& c : {Case{"no content folder", unconfigured.get(), 720, 1280, "content folder"},
                        Case{"zero wide", &writer, 0, 1280, "each side must be"},
                        Case{"huge", &writer, 720, 100000, "each side must be"}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(c.writer->renderPng(world.engine, *card, c.w, c.h, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
