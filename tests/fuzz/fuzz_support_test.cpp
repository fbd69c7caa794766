#include "fuzz_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// A fuzz child that crashes never runs its exit handler: the next run's
// start sweeps its scratch folder, and only folders that are ours and whose
// owner is gone.
TEST(FuzzScratch, AStartSweepsTheFoldersOfCrashedRunsOnly) {
  std::string tmpl = (fs::temp_directory_path() / "rd-scratch-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path base = tmpl;

  // A child makes its folder and dies without its exit handlers.
  fs::path crashed;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string made = fuzzing::makeScratchFolder(base).string();
    (void)!write(pipeFds[1], made.data(), made.size());
    _exit(1);
  }
  close(pipeFds[1]);
  char buf[512] = {};
  ASSERT_GT(read(pipeFds[0], buf, sizeof buf - 1), 0);
  close(pipeFds[0]);
  crashed = buf;
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::is_directory(crashed));

  // A live run's folder (its lock held), one being made (no lock file yet),
  // and folders that are not ours.
  const fs::path live = base / "runway-fuzz-live";
  fs::create_directories(live);
  std::ofstream(live / fuzzing::kScratchLock).put('x');
  const int held = open((live / fuzzing::kScratchLock).c_str(), O_RDWR);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const fs::path making = base / "runway-fuzz-making";
  fs::create_directories(making);
  const fs::path other = base / "someone-else";
  fs::create_directories(other);
  std::ofstream(other / fuzzing::kScratchLock).put('x');

  const fs::path mine = fuzzing::makeScratchFolder(base);
  EXPECT_FALSE(fs::exists(crashed));
  for (const fs::path& kept : {mine, live, making, other})
    EXPECT_TRUE(fs::is_directory(kept)) << kept;

  close(held);
  fs::remove_all(base);
}
