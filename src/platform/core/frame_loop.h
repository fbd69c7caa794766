#pragma once

#include <functional>

namespace engine {

// Calls `frame` once per frame until it returns false. On the desktop that is
// a loop calling `wait` between frames (vsync or a sleep to the next one). In
// the browser each call is one of the page's animation frames: the loop is
// handed to the browser and this never returns, so `frame` must hold nothing
// that lives only in its caller's locals (see runApp).
void runFrameLoop(std::function<bool()> frame, const std::function<void()>& wait);

// Whether runFrameLoop comes back when `frame` says stop: not in the browser.
#ifdef __EMSCRIPTEN__
inline constexpr bool kFrameLoopReturns = false;
#else
inline constexpr bool kFrameLoopReturns = true;
#endif

}  // namespace engine
