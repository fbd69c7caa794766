/*
 * Keeps a process-wide table of surfaces under names, and turns PNG bytes into a surface within a
 * size limit. The table owns what is added to it and lends out plain pointers. Decoding does not
 * touch the table: its caller owns the result and may hand it over by adding it. No lock guards
 * the table, so calls that use it must not overlap between threads.
 */
#include "platform/media/runtime_pictures.h"

#include <cstdint>
#include <map>
#include <memory>

#include "platform/media/image_library.h"

namespace engine {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>>& registry() {
  // Leaked on purpose: renderers may still ask for a picture during exit.
  static auto* r = new std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>>();
  return *r;
}

// Going through unsigned char stops a byte of 0x80 or more from sign-extending over the others; 00
// 00 04 38 gives 1080. The caller ensures four bytes from `at`.
std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

void addRuntimePicture(const std::string& name, SDL_Surface* surface) {
  if (!surface) return;
  // A surface already under this name is freed here, so pointers lent out for it dangle.
  registry()[name].reset(surface);
}

// The pointer is borrowed: valid until the name is replaced or the table cleared.
SDL_Surface* findRuntimePicture(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second.get();
}

void clearRuntimePictures() { registry().clear(); }

SDL_Surface* decodePng(const std::string& bytes, int maxWidth, int maxHeight, std::string& why) {
  static const char signature[] = "\x89PNG\r\n\x1a\n";
  // Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4).
  if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    why = "it is not a PNG picture";
    return nullptr;
  }
  const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  // Tested on the header alone, so an oversized picture is refused before its pixels are decoded.
  if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxWidth) ||
      h > static_cast<std::uint32_t>(maxHeight)) {
    why = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", more than the " +
          std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + " allowed";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? images().loadPng(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    why = std::string("the PNG does not decode (") + SDL_GetError() + ")";
    return nullptr;
  }
  // The limits were tested on the header's numbers, so they hold for the surface only if both
  // agree.
  if (surface->w != static_cast<int>(w) || surface->h != static_cast<int>(h)) {
    SDL_FreeSurface(surface);
    why = "the PNG's size does not match its header";
    return nullptr;
  }
  return surface;
}

}  // namespace engine
