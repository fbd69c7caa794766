#include "app/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RUNWAY_NOT_GLIBC_HEAP 1
#endif

namespace {

#ifndef RUNWAY_NOT_GLIBC_HEAP
// Keeps the compiler from leaving out a malloc and free it can see pair up.
void* kept(void* p) {
  asm volatile("" : : "r"(p) : "memory");
  return p;
}
#endif

// A picture's worth of pixels freed and then made again at another size (the
// next scene's pictures) still gets a mapping of its own, which goes back to
// the system when freed, instead of a place in the heap between other blocks.
TEST(Allocator, PictureBlocksKeepMappingsOfTheirOwnAfterOneIsFreed) {
#ifdef RUNWAY_NOT_GLIBC_HEAP
  GTEST_SKIP() << "glibc's own heap only";
#else
  runway::tuneAllocator();
  for (std::size_t first : {std::size_t{1} << 20, std::size_t{4} << 20}) {
    void* before = kept(std::malloc(first));
    ASSERT_NE(before, nullptr);
    std::free(before);
    const std::size_t mapped = mallinfo2().hblks;
    void* next = kept(std::malloc(first / 2));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1) << first / 2 << " bytes after " << first << " freed came from the heap";
    std::free(next);
  }
#endif
}

}  // namespace
