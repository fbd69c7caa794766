// The promotion list reader and the icon decoder on any bytes a host could
// send: never a crash, and an icon address never leaves the icon folder.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/promo/games_info.h"
#include "platform/media/runtime_pictures.h"
#include "platform/services/http.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GamesInfo info;
  std::vector<engine::ReadIssue> issues;
  std::string why;
  if (readGamesList(bytes, info, issues, why)) {
    (void)info.canShowCP();
    for (const GamesData& entry : info.gamesData) {
      const std::string segment = engine::percentEncode(entry.appName);
      // Whatever the name, it stays one path segment under the icon folder.
      if (segment.find_first_of("/?#\\") != std::string::npos) std::abort();
    }
  }
  if (SDL_Surface* picture = engine::decodePng(bytes, 1024, 1024, why)) {
    if (picture->w > 1024 || picture->h > 1024) std::abort();
    SDL_FreeSurface(picture);
  }
  return 0;
}
