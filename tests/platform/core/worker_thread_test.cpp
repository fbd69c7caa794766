// Worker threads: real threads whose lock-step clock only the main loop moves.

#include "platform/core/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace {

// The worker adds lines while the test thread takes them, so both go through the mutex.
struct Journal {
  std::mutex mutex;
  std::vector<std::string> lines;
  void add(std::string s) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(s));
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    // Leaves an empty list behind, so each take returns only what was added since the last one.
    return std::exchange(lines, {});
  }
};

// The steps bring the clock to 0.1, 0.2, 0.4 and 0.5. The tasks are posted out of due order, and
// the two due at 0.5 must keep their posting order.
TEST(WorkerThread, LockstepTasksRunOnlyInsideAdvanceInDueThenPostingOrder) {
  engine::WorkerThread worker("test", engine::Pacing::Lockstep);
  Journal j;
  std::atomic<bool> elsewhere{true};
  const auto main = std::this_thread::get_id();
  worker.runAfter(0.5, [&] { j.add("b@0.5"); });
  worker.runAfter(0.2, [&] { j.add("a@0.2"); });
  worker.runAfter(0.5, [&] { j.add("c@0.5"); });
  worker.run([&] {
    elsewhere = std::this_thread::get_id() != main;
    // Posted by a task for "now": runs in the same advance.
    worker.run([&] { j.add("chained"); });
    j.add("now");
  });
  // Gives the worker real time in which a task could wrongly start.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(j.take().empty()) << "nothing runs between advances";

  struct Step {
    double seconds;
    std::vector<std::string> ran;
  };
  for (const Step& s : {Step{0.1, {"now", "chained"}}, Step{0.1, {"a@0.2"}}, Step{0.2, {}},
                        Step{0.1, {"b@0.5", "c@0.5"}}}) {
    // Returns only when the due tasks have finished, since the journal is read right after it.
    worker.advance(s.seconds);
    EXPECT_EQ(j.take(), s.ran) << "after advancing to " << worker.now();
  }
  EXPECT_TRUE(elsewhere) << "tasks run on the worker's own thread";
  EXPECT_EQ(worker.pendingTasks(), 0u);
}

// Sixty additions of a rounded 1.0/60 need not give exactly 1.0, so the task must not slip to step
// 61.
TEST(WorkerThread, SixtyStepsOfASixtiethReachATaskDueInOneSecond) {
  engine::WorkerThread worker("test", engine::Pacing::Lockstep);
  std::atomic<int> ranAt{-1};
  int step = 0;
  // Reads the plain int on the worker while the main thread waits inside advance.
  worker.runAfter(1.0, [&] { ranAt = step; });
  for (step = 1; step <= 61 && ranAt < 0; ++step) worker.advance(1.0 / 60);
  EXPECT_EQ(ranAt.load(), 60);
  EXPECT_EQ(worker.handOvers(), 1u) << "the 59 advances with nothing due leave the thread asleep";
}

TEST(WorkerThread, RealTimeTasksRunWithoutAdvancing) {
  engine::WorkerThread worker("test", engine::Pacing::RealTime);
  std::atomic<int> ran{0};
  for (int i = 0; i < 100; ++i) worker.run([&] { ++ran; });
  worker.runAfter(0.01, [&] { ++ran; });
  // Polls for about a second at least, then gives up so that a lost task fails instead of hanging.
  for (int i = 0; i < 500 && ran < 101; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(ran.load(), 101);
}

// A task that throws costs only itself: it is logged and the next runs.
TEST(WorkerThread, ATaskThatThrowsIsLoggedAndTheThreadGoesOn) {
  engine::setLogToStdout(false);
  engine::clearRecentLogLines();
  engine::WorkerThread worker("thrower", engine::Pacing::Lockstep);
  Journal j;
  worker.run([] { throw std::runtime_error("no room left"); });
  // Not a std::exception, so there is no message to log and the line has no reason in brackets.
  worker.run([] { throw 42; });
  worker.run([&] { j.add("after"); });
  // Moves no time, yet runs what was posted for now.
  worker.advance(0);
  EXPECT_EQ(j.take(), std::vector<std::string>{"after"});
  EXPECT_TRUE(engine::logContains("Worker thread thrower: a task failed (no room left)"));
  EXPECT_TRUE(engine::logContains("Worker thread thrower: a task failed;"));
}

// The clock stands at 1 when the block ends, nine seconds before the task is due. The counter is
// declared outside the block because the task refers to it.
TEST(WorkerThread, StoppingDropsTasksNotYetDue) {
  std::atomic<int> ran{0};
  {
    engine::WorkerThread worker("test", engine::Pacing::Lockstep);
    worker.runAfter(10, [&] { ++ran; });
    worker.advance(1);
  }
  EXPECT_EQ(ran.load(), 0);
}

}  // namespace
