#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/media/image_library.h"

namespace {

int closed = 0;
int countClose(SDL_RWops* rw) {
  ++closed;
  SDL_FreeRW(rw);
  return 0;
}

// Without the picture library every call fails as SDL_image's own do when a
// picture is bad (null, or -1), with SDL's error saying why; a stream handed
// over to be freed is freed all the same; the raster cache's version is the
// one built against.
TEST(ImageLibrary, WithoutTheLibraryEachCallFailsSayingWhy) {
  const engine::ImageLibrary missing("libno-such-picture-library.so.0");
  ASSERT_FALSE(missing.loaded());
  EXPECT_NE(missing.error().find("libno-such-picture-library.so.0 could not be loaded"), std::string::npos)
      << missing.error();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  // A load from a stream fails, and leaves the stream to its caller, as SDL_image's does.
  auto fromStream = [&](const std::function<SDL_Surface*(SDL_RWops*)>& load) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg, sizeof svg - 1);
    const bool failed = load(rw) == nullptr;
    SDL_RWclose(rw);
    return failed;
  };
  struct Case {
    const char* call;
    std::function<bool()> failed;
  };
  const Case cases[] = {
      {"loadSizedSvg", [&] { return fromStream([&](SDL_RWops* rw) { return missing.loadSizedSvg(rw, 8, 0); }); }},
      {"load", [&] { return missing.load("anything.png") == nullptr; }},
      {"loadPng", [&] { return fromStream([&](SDL_RWops* rw) { return missing.loadPng(rw); }); }},
      {"savePng", [&] { return missing.savePng(surface, "never-written.png") == -1; }},
      {"savePngRw", [&] {
         SDL_RWops* rw = SDL_AllocRW();
         rw->close = countClose;
         closed = 0;
         return missing.savePngRw(surface, rw, 1) == -1 && closed == 1;
       }},
  };
  for (const Case& c : cases) {
    SDL_ClearError();
    EXPECT_TRUE(c.failed()) << c.call;
    EXPECT_NE(std::string(SDL_GetError()).find("could not be loaded"), std::string::npos) << c.call;
  }
  SDL_FreeSurface(surface);
  SDL_version built;
  SDL_IMAGE_VERSION(&built);
  const SDL_version v = missing.version();
  EXPECT_EQ(std::make_tuple(v.major, v.minor, v.patch), std::make_tuple(built.major, built.minor, built.patch));
}

}  // namespace
