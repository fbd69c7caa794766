/*
 * Binds C functions by name from a shared library at run time and checks both outcomes: a typed
 * pointer that can be called, or a null one. It relies on a Linux system with glibc, whose file
 * name it opens.
 */
#include "platform/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

using Strlen = std::size_t (*)(const char*);

TEST(SharedLibrary, BindsWhatTheLibraryHasAndSaysWhatItLacks) {
  engine::SharedLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.opened()) << libc.error();
  Strlen length = nullptr;
  libc.bind("strlen", length);
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("four"), 4u);
  EXPECT_TRUE(libc.allBound());

  Strlen missing = &std::strlen;  // a stale value must not survive a failed bind
  libc.bind("runway_no_such_call", missing);
  EXPECT_EQ(missing, nullptr);
  // One failed bind is enough, though strlen was bound before it.
  EXPECT_FALSE(libc.allBound());
}

TEST(SharedLibrary, ALibraryThatIsNotThereGivesTheLoadersReasonAndBindsNothing) {
  engine::SharedLibrary none("librunway-no-such-library.so.0");
  EXPECT_FALSE(none.opened());
  EXPECT_NE(none.error().find("librunway-no-such-library.so.0"), std::string::npos) << none.error();
  // Starts out non-null, so the null below can only come from bind.
  Strlen length = &std::strlen;
  none.bind("strlen", length);
  EXPECT_EQ(length, nullptr);
  EXPECT_FALSE(none.allBound());
}

}  // namespace
