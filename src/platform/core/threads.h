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

// Puts the calling thread behind every other thread of the machine: it runs
// only on a core that would otherwise idle (SCHED_IDLE on Linux; elsewhere
// the lowest nice value). For work that may wait while a frame is drawn.
void runOnlyWhenIdle();

// The cores this process may run on: those of its CPU affinity (a process
// started with taskset, or in a container limited to two cores, gets two),
// else every core the machine has; at least 1.
unsigned usableCores();

}  // namespace engine
