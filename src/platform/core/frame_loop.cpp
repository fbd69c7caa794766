/*
 * Takes turns between frame and wait; no wait follows the last frame.
 */
#include "platform/core/frame_loop.h"

#include <utility>

namespace engine {

void runFrameLoop(std::function<bool()> frame, const std::function<void()>& wait) {
  while (frame()) wait();
}

}  // namespace engine
