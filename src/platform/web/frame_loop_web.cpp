#include <emscripten.h>

#include <utility>

#include "platform/core/frame_loop.h"

namespace engine {
namespace {

void onAnimationFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if (!(*frame)()) emscripten_cancel_main_loop();
}

}  // namespace

void runFrameLoop(std::function<bool()> frame, const std::function<void()>&) {
  // The page's frames pace themselves. Kept for the page's life: the browser
  // calls it until the tab goes.
  auto* kept = new std::function<bool()>(std::move(frame));
  // fps 0: requestAnimationFrame; 1: leave the caller here for good, its
  // stack as it is (throws to the browser's event loop).
  emscripten_set_main_loop_arg(onAnimationFrame, kept, 0, 1);
}

}  // namespace engine
