#include "platform/core/threads.h"

#ifndef RUNWAY_NO_THREADS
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

}  // namespace engine
