// Placeholder until the SDL displays land: no window, no headless surface.
#include "platform/core/log.h"
#include "platform/media/display.h"

namespace engine {
std::unique_ptr<Display> createWindowDisplay(const DisplayOptions&) {
  log("This build has no window display yet.");
  return nullptr;
}
std::unique_ptr<Display> createHeadlessDisplay(const DisplayOptions&) { return nullptr; }
}  // namespace engine
