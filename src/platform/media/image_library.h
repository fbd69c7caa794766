#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// SDL_image: it brings a dozen libraries (TIFF with its codecs and a C++
// runtime, JPEG, WebP ...) that cost every start milliseconds of loading and
// relocating before main(), for pictures the raster threads first decode
// while the window opens. So it is opened by the first thread that needs
// it, not linked (the browser build links it).
class ImageLibrary {
 public:
  static constexpr const char* kName = "libSDL2_image-2.0.so.0";
  explicit ImageLibrary(const char* soname);

  bool loaded() const { return loaded_; }
  const std::string& error() const { return error_; }  // why it is not loaded

  // As SDL_image's calls of these names. Without the library each fails as
  // they do, with SDL's error saying why; a stream to be freed is freed.
  SDL_Surface* loadSizedSvg(SDL_RWops* src, int width, int height) const;
  SDL_Surface* load(const char* file) const;
  SDL_Surface* loadPng(SDL_RWops* src) const;
  int savePng(SDL_Surface* surface, const char* file) const;
  int savePngRw(SDL_Surface* surface, SDL_RWops* dst, int freeDst) const;
  // The library's version; without it, the one the game was built with.
  SDL_version version() const;
  // The version the game was built with: known without opening the library.
  static SDL_version builtVersion();

 private:
  bool loaded_ = false;
  std::string error_;
  SDL_Surface* (*loadSizedSvg_)(SDL_RWops*, int, int) = nullptr;
  SDL_Surface* (*load_)(const char*) = nullptr;
  SDL_Surface* (*loadPng_)(SDL_RWops*) = nullptr;
  int (*savePng_)(SDL_Surface*, const char*) = nullptr;
  int (*savePngRw_)(SDL_Surface*, SDL_RWops*, int) = nullptr;
  const SDL_version* (*linkedVersion_)() = nullptr;
};

// The game's, opened by the first thread that asks; said once in the log
// when it cannot be (pictures then fail to draw, each logged, and the game goes on).
const ImageLibrary& images();

}  // namespace engine
