/*
 * Adjusts the scheduling of the calling thread and counts the cores open to the process, falling
 * back where threads or a system call are unavailable.
 */
#include "platform/core/threads.h"

#include <thread>

#ifndef RUNWAY_NO_THREADS
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void lowerThreadPriority([[maybe_unused]] int niceness) {
#ifndef RUNWAY_NO_THREADS
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), niceness);
#endif
}

void runOnlyWhenIdle() {
#ifndef RUNWAY_NO_THREADS
#ifdef SCHED_IDLE
  // SCHED_IDLE accepts only priority 0, hence the zeroed parameter.
  sched_param none{};
  if (::sched_setscheduler(0, SCHED_IDLE, &none) == 0) return;
#endif
  lowerThreadPriority(19);
#endif
}

unsigned usableCores() {
#if !defined(RUNWAY_NO_THREADS) && defined(CPU_COUNT)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  // The standard library returns 0 when it cannot tell.
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace engine
