#pragma once

namespace engine {

// Whether this build may start threads. The browser page must run from any
// static host, and threads there need headers most hosts cannot send, so that
// build has none: what runs beside the frames elsewhere (rasters, saves, the
// ad networks' workers) runs inside them, as headless runs already do.
#ifdef RUNWAY_NO_THREADS
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Lowers the calling thread's priority to this nice value (Linux gives each
// thread its own); nothing where there are no threads.
void lowerThreadPriority(int niceness);

}  // namespace engine
