// Every test binary runs without a display or sound card, whichever way it is
// started (ctest, by hand, under a debugger): SDL gets its dummy drivers
// unless the caller chose others.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
