/*
 * Routes picture decoding and PNG writing to SDL_image through function pointers that the
 * constructor fills. Either every pointer is bound and loaded_ is true, or error_ holds the reason
 * and no forwarding method touches a pointer. Those methods then put error_ into SDL's error
 * state, so callers read one failure channel in both cases. images() builds the shared instance on
 * its first call.
 */
#include "platform/media/image_library.h"

#include <SDL_image.h>

#include <string>

#include "platform/core/log.h"
#ifndef __EMSCRIPTEN__
#include "platform/core/shared_library.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
ImageLibrary::ImageLibrary(const char*) {
  loadSizedSvg_ = IMG_LoadSizedSVG_RW, load_ = IMG_Load, loadPng_ = IMG_LoadPNG_RW;
  savePng_ = IMG_SavePNG, savePngRw_ = IMG_SavePNG_RW, linkedVersion_ = IMG_Linked_Version;
  loaded_ = true;
}
#else
ImageLibrary::ImageLibrary(const char* soname) {
  // The pointers bound from lib are called long after this local is gone, so the library has to
  // stay mapped once lib is destroyed.
  SharedLibrary lib(soname);
  if (!lib.opened()) {
    error_ = "the picture library " + escapeForLog(soname) + " could not be loaded (" + escapeForLog(lib.error()) +
             "); install libsdl2-image-2.0-0";
    return;
  }
  lib.bind("IMG_LoadSizedSVG_RW", loadSizedSvg_);
  lib.bind("IMG_Load", load_);
  lib.bind("IMG_LoadPNG_RW", loadPng_);
  lib.bind("IMG_SavePNG", savePng_);
  lib.bind("IMG_SavePNG_RW", savePngRw_);
  lib.bind("IMG_Linked_Version", linkedVersion_);
  // All or nothing: one missing call leaves loaded_ false, and the pointers that did bind go
  // unused.
  loaded_ = lib.allBound();
  if (!loaded_) error_ = "the picture library " + escapeForLog(soname) + " lacks calls the game needs (older than 2.6?)";
}
#endif

SDL_Surface* ImageLibrary::loadSizedSvg(SDL_RWops* src, int width, int height) const {
  if (loaded_) return loadSizedSvg_(src, width, height);
  // The text goes through "%s" because a percent sign in error_ would otherwise be read as a
  // format.
  SDL_SetError("%s", error_.c_str());
  return nullptr;
}

SDL_Surface* ImageLibrary::load(const char* file) const {
  if (loaded_) return load_(file);
  SDL_SetError("%s", error_.c_str());
  return nullptr;
}

SDL_Surface* ImageLibrary::loadPng(SDL_RWops* src) const {
  if (loaded_) return loadPng_(src);
  SDL_SetError("%s", error_.c_str());
  return nullptr;
}

int ImageLibrary::savePng(SDL_Surface* surface, const char* file) const {
  if (loaded_) return savePng_(surface, file);
  // SDL_SetError returns -1, which callers testing for non-zero take as a failed save.
  return SDL_SetError("%s", error_.c_str());
}

int ImageLibrary::savePngRw(SDL_Surface* surface, SDL_RWops* dst, int freeDst) const {
  if (loaded_) return savePngRw_(surface, dst, freeDst);
  // With freeDst set the caller has handed the stream over, so it is closed here too;
  // PictureWriter::renderPng relies on this.
  if (freeDst && dst) SDL_RWclose(dst);
  return SDL_SetError("%s", error_.c_str());
}

SDL_version ImageLibrary::version() const { return loaded_ ? *linkedVersion_() : builtVersion(); }

SDL_version ImageLibrary::builtVersion() {
  SDL_version v;
  SDL_IMAGE_VERSION(&v);
  return v;
}

namespace {
std::string dotted(const SDL_version& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
}  // namespace

const ImageLibrary& images() {
  // A function-local static: threads that arrive together wait for one initialization, so the log
  // line appears once.
  static const ImageLibrary library = [] {
    ImageLibrary l(ImageLibrary::kName);
    if (!l.loaded()) log("Pictures: " + l.error() + "; every picture this run would decode or write fails.");
    // The raster cache names its pictures by the version built with, so a
    // start that finds all it needs there never opens the library.
    else if (dotted(l.version()) != dotted(ImageLibrary::builtVersion()))
      log("Pictures: SDL_image " + dotted(l.version()) + " is not the " + dotted(ImageLibrary::builtVersion()) +
          " the game was built with; pictures in the raster cache were made by either. Remove raster-cache/ from "
          "the data folder if they look wrong.");
    return l;
  }();
  return library;
}

}  // namespace engine
