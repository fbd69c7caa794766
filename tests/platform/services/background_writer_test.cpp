// The data folder's writer: jobs for one file collapse to the newest, files
// keep the order they were asked for in, and no job can take the writer down.

#include "platform/services/background_writer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "held_writer.h"
#include "platform/core/log.h"

namespace engine {
namespace {

struct Journal {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::function<void()> note(std::string line) {
    return [this, line] {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    return std::exchange(lines, {});
  }
};

TEST(BackgroundWriter, TheNewestJobForAFileWinsAndFilesKeepTheirOrder) {
  BackgroundWriter writer;
  writer.setBackground(true);
  Journal j;
  {
    testkit::HeldWriter held(writer);
    writer.post("a", j.note("a1"));
    writer.post("b", j.note("b1"));
    writer.post("a", j.note("a2"));          // takes a1's place in the line
    writer.post("held-by-the-test", j.note("h2"));  // that one is running: this waits behind it
    writer.post("c", j.note("c1"));
    EXPECT_TRUE(writer.pending("a"));
    EXPECT_TRUE(writer.pending("held-by-the-test"));
    EXPECT_FALSE(writer.pending("d"));
    EXPECT_TRUE(j.take().empty());
  }
  writer.flush();
  EXPECT_EQ(j.take(), (std::vector<std::string>{"a2", "b1", "h2", "c1"}));
  EXPECT_FALSE(writer.pending("a"));

  // Turned off, it writes what waits first; then each job runs before post() returns.
  {
    testkit::HeldWriter held(writer);
    writer.post("d", j.note("d1"));
    held.release();
    writer.setBackground(false);
  }
  EXPECT_EQ(j.take(), std::vector<std::string>{"d1"});
  writer.post("e", j.note("e1"));
  EXPECT_EQ(j.take(), std::vector<std::string>{"e1"});
}

TEST(BackgroundWriter, AJobThatThrowsIsLoggedAndTheNextOneRuns) {
  setLogToStdout(false);
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "synchronous");
    clearRecentLogLines();
    BackgroundWriter writer;
    writer.setBackground(background);
    Journal j;
    writer.post("full-disk.json", [] { throw std::runtime_error("no room left"); });
    writer.post("odd.json", [] { throw 7; });
    writer.post("next.json", j.note("next"));
    writer.flush();
    EXPECT_EQ(j.take(), std::vector<std::string>{"next"});
    EXPECT_TRUE(logContains("Writing full-disk.json failed (no room left)"));
    EXPECT_TRUE(logContains("Writing odd.json failed;"));
  }
}

}  // namespace
}  // namespace engine
