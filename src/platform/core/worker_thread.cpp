#include "platform/core/worker_thread.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace engine {
namespace {

std::atomic<Pacing> gPacing{Pacing::RealTime};

// Lock-step workers are made and advanced on the main thread only.
std::vector<WorkerThread*>& lockstepWorkers() {
  static auto* v = new std::vector<WorkerThread*>();
  return *v;
}

bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }


}  // namespace

Pacing defaultPacing() { return gPacing.load(); }
void setDefaultPacing(Pacing pacing) { gPacing.store(pacing); }

WorkerThread::WorkerThread(std::string name, Pacing pacing)
    : name_(std::move(name)), pacing_(pacing), started_(std::chrono::steady_clock::now()) {
  if (pacing_ == Pacing::Lockstep) lockstepWorkers().push_back(this);
  // Without threads the tasks run inside advance(), on the main loop.
  if constexpr (kHasThreads) thread_ = std::thread([this] { loop(); });
}

void advanceLockstepWorkers(double seconds) {
  // By index, not a copy of the list: a frame allocates nothing for this.
  const std::vector<WorkerThread*>& workers = lockstepWorkers();
  for (std::size_t i = 0; i < workers.size(); ++i) workers[i]->advance(seconds);
}

void driveLockstepWorkers(Engine& engine) {
  engine.addAfterUpdateHook([&engine] { advanceLockstepWorkers(engine.clock().realDeltaTime); });
}

WorkerThread::~WorkerThread() {
  std::erase(lockstepWorkers(), this);
  stop();
}

void WorkerThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
}

double WorkerThread::clockNow() const {
  if (pacing_ == Pacing::Lockstep) return lockstepTime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

double WorkerThread::now() const {
  std::lock_guard lock(mutex_);
  return clockNow();
}

std::size_t WorkerThread::pendingTasks() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

std::uint64_t WorkerThread::handOvers() const {
  std::lock_guard lock(mutex_);
  return handOvers_;
}

bool WorkerThread::hasDueTask() const {
  if (pacing_ == Pacing::Lockstep && !advancing_) return false;
  // The clock sums frame steps: a task due after exactly N steps must not slip a frame on rounding.
  return !tasks_.empty() && tasks_.front().due <= clockNow() + 1e-9;
}

void WorkerThread::runAfter(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // In lock-step the worker runs only inside advance(): a task the main
    // loop posts runs at the next advance, one a task posts in the same one.
    const double due = clockNow() + std::max(0.0, delaySeconds);
    tasks_.push_back(Task{due, seq_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
  }
  wake_.notify_one();
}

void WorkerThread::advance(double seconds) {
  if (pacing_ != Pacing::Lockstep) return;
  std::unique_lock lock(mutex_);
  lockstepTime_ += seconds;
  // Most frames nothing is due: waking the thread only to find that out costs
  // two context switches a frame. Between advances the worker is idle, so
  // what is due is known here.
  if (!running_ && (tasks_.empty() || tasks_.front().due > lockstepTime_ + 1e-9)) return;
  ++handOvers_;
  if constexpr (!kHasThreads) {
    advancing_ = true;
    runDueTasks(lock);
    advancing_ = false;
    return;
  }
  advancing_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return stopping_ || (!running_ && !hasDueTask()); });
  advancing_ = false;
}

void WorkerThread::runTask(const std::function<void()>& work) const {
  // An exception leaving the thread would end the program without a word;
  // one failed task costs only what it was doing, the later ones still run.
  try {
    work();
  } catch (const std::exception& e) {
    log("Worker thread " + name_ + ": a task failed (" + e.what() + "); the thread goes on.");
  } catch (...) {
    log("Worker thread " + name_ + ": a task failed; the thread goes on.");
  }
}

void WorkerThread::runDueTasks(std::unique_lock<std::mutex>& lock) {
  while (!stopping_ && hasDueTask()) {
    std::pop_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    running_ = true;
    lock.unlock();
    runTask(task.work);
    task.work = nullptr;  // whatever it captured goes on this thread, unlocked
    lock.lock();
    running_ = false;
  }
}

void WorkerThread::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (hasDueTask()) {
      runDueTasks(lock);
      continue;
    }
    idle_.notify_all();
    if (pacing_ == Pacing::RealTime && !tasks_.empty()) {
      const double wait = tasks_.front().due - clockNow();
      wake_.wait_for(lock, std::chrono::duration<double>(wait));
    } else {
      wake_.wait(lock);
    }
  }
  idle_.notify_all();
}

}  // namespace engine
