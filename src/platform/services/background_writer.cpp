#include "platform/services/background_writer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

BackgroundWriter::~BackgroundWriter() { setBackground(false); }

void BackgroundWriter::setBackground(bool on) {
  if (on) {
    if (!thread_.joinable()) {
      std::lock_guard lock(mutex_);
      stopping_ = false;
      thread_ = std::thread([this] { loop(); });
    }
    return;
  }
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();  // the loop writes what waits before it ends
  thread_ = std::thread();
}

bool BackgroundWriter::background() const { return thread_.joinable(); }

void BackgroundWriter::runJob(Job& job) {
  // A write that throws (out of memory, a file-system error the job did not
  // expect) loses that one write, never the writer or the program.
  try {
    job.work();
  } catch (const std::exception& e) {
    log("Writing " + job.file.string() + " failed (" + e.what() + "); the file stays as it was.");
  } catch (...) {
    log("Writing " + job.file.string() + " failed; the file stays as it was.");
  }
  job.work = nullptr;
}

void BackgroundWriter::post(std::filesystem::path file, std::function<void()> job) {
  Job next{std::move(file), std::move(job)};
  if (!background()) {
    runJob(next);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.file == next.file; });
    if (same != waiting_.end()) same->work = std::move(next.work);
    else waiting_.push_back(std::move(next));
  }
  wake_.notify_one();
}

void BackgroundWriter::flush() {
  // A job waiting for the writer it runs on would wait for ever.
  if (!background() || std::this_thread::get_id() == thread_.get_id()) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !running_; });
}

void BackgroundWriter::flush(const std::filesystem::path& file) {
  if (!background() || std::this_thread::get_id() == thread_.get_id()) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !pendingLocked(file); });
}

bool BackgroundWriter::pending(const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  return pendingLocked(file);
}

bool BackgroundWriter::pendingLocked(const std::filesystem::path& file) const {
  if (running_ && *running_ == file) return true;
  return std::any_of(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.file == file; });
}

void BackgroundWriter::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) break;  // stopping with nothing left to write
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = job.file;
    lock.unlock();
    runJob(job);
    lock.lock();
    running_.reset();
    idle_.notify_all();  // someone may wait for this one file
  }
  idle_.notify_all();
}

BackgroundWriter& dataWriter() {
  // Made on first use, during the run, so it goes at exit before the
  // records its jobs write (made before the run began): the last writes
  // still find them.
  static BackgroundWriter writer;
  return writer;
}

}  // namespace engine
