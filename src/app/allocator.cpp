#include "app/allocator.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runway {

void tuneAllocator() {
#if defined(__GLIBC__)
  // Blocks from here up get a mapping of their own; a fixed value also keeps
  // the trim threshold where it is set.
  constexpr int kOwnMappingBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingBytes);
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace runway
