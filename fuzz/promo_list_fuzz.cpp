// The promotion list reader and the icon decoder on any bytes a host could
// send: never a crash, an icon address never leaves the icon folder, and what
// the log is given of any of it is one short line of printable UTF-8.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/promo/games_info.h"
#include "platform/core/log.h"
#include "platform/media/runtime_pictures.h"
#include "platform/services/http.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  return 0;
}

// One log line's worth: no control byte, well-formed UTF-8, and not much
// longer than the cut (an escape is at most 6 bytes a character).
void checkLogged(const std::string& text) {
  const std::string shown = engine::escapeForLog(text, 64);
  if (shown.size() > 64 * 6 + 40) std::abort();
  for (std::size_t i = 0; i < shown.size();) {
    const auto b = static_cast<unsigned char>(shown[i]);
    if (b < 0x20 || b == 0x7f) std::abort();
    const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > shown.size()) std::abort();
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(shown[i + k]) & 0xC0) != 0x80) std::abort();
    i += n;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkLogged(bytes);
  GamesInfo info;
  std::vector<engine::ReadIssue> issues;
  std::string why;
  if (readGamesList(bytes, info, issues, why)) {
    (void)info.canShowCP();
    for (const GamesData& entry : info.gamesData) {
      checkLogged(entry.appName);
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
