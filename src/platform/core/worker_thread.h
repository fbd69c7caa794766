#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// How background threads keep time. RealTime: a task is due after its delay
// on the steady clock, as on a phone. Lockstep (headless runs, tests): the
// thread's clock moves only when the main loop advances it by a frame's
// fixed step, and advancing waits until every task due by then has run, so
// a seed and a script replay to the same frame although the work happens on
// another thread.
enum class Pacing { RealTime, Lockstep };

// A thread of its own for one SDK or service, running small tasks in order
// of due time, then of posting. Tasks must not block on the main thread. A task
// that throws is logged and the thread goes on with the next.
class WorkerThread {
 public:
  WorkerThread(std::string name, Pacing pacing);
  // Stops the thread; tasks not yet due are dropped.
  ~WorkerThread();
  // The same, ahead of destruction (an owner whose tasks use its members
  // stops its thread before they go). Later tasks are dropped.
  void stop();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs `task` on this thread after `delaySeconds` of its clock (0: as soon
  // as possible; in lock-step, at the next advance). Callable from any thread,
  // the worker's own included.
  void runAfter(double delaySeconds, std::function<void()> task);
  void run(std::function<void()> task) { runAfter(0, std::move(task)); }

  // Lock-step only (ignored in real time): moves the clock on by `seconds`,
  // then returns once every task due by the new time has run, tasks posted by
  // those tasks and due by then included. Call from one thread (the main loop).
  // When no task is due by then it only moves the clock: the thread is not woken.
  void advance(double seconds);
  // The advances that handed the clock over to the thread (some task was due).
  std::uint64_t handOvers() const;

  Pacing pacing() const { return pacing_; }
  const std::string& name() const { return name_; }
  // Seconds on this thread's clock since it started.
  double now() const;
  bool isCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  std::size_t pendingTasks() const;

 private:
  struct Task {
    double due;
    std::uint64_t seq;
    std::function<void()> work;
  };
  void loop();
  void runTask(const std::function<void()>& work) const;  // lock not held
  void runDueTasks(std::unique_lock<std::mutex>& lock);  // lock held on entry and exit
  double clockNow() const;  // lock held
  bool hasDueTask() const;  // lock held

  const std::string name_;
  const Pacing pacing_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;  // a heap on (due, seq)
  std::uint64_t seq_ = 0;
  double lockstepTime_ = 0;
  std::uint64_t handOvers_ = 0;
  bool running_ = false;    // a task is being run right now
  bool advancing_ = false;  // lock-step: advance() is waiting for the due tasks
  bool stopping_ = false;
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;
};

// Every lock-step worker alive, advanced together in the order they were
// made (so two networks' reports interleave the same way each run).
void advanceLockstepWorkers(double seconds);
// Adds the frame hook that advances the lock-step workers by each frame's
// real step, after the frame's updates: their reports reach the main loop at
// the start of the next frame.
void driveLockstepWorkers(class Engine& engine);

// The pacing new SDK threads use: Lockstep under --headless, else RealTime.
Pacing defaultPacing();
void setDefaultPacing(Pacing pacing);

}  // namespace engine
