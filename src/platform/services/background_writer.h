#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

// Writes files beside the frames instead of in them. A write syncs to disk
// (a few milliseconds on a quiet disk, hundreds on a busy one), which would
// hold up the frame that asks for it; in a window the disk work of each file
// runs here, on a thread of its own, in the order asked for. The text is
// formed by the caller before posting, so a job holds everything it writes.
//
// A job posted for a file while an earlier one for the same file still waits
// replaces that one: the newer holds everything the older did. Synchronous
// (the default, and headless runs) each job runs on the caller's thread
// before post() returns. A job that throws is logged and the writer goes on.
//
// Meant for one thread (the main one); jobs must not post or flush.
class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  // Writes what waits, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // On: jobs run on the writer's thread from now on. Off: waits for what
  // waits, stops the thread, and jobs run at once again.
  void setBackground(bool on);
  bool background() const;

  void post(std::filesystem::path file, std::function<void()> job);
  // Returns once every job posted so far has run.
  void flush();
  // Returns once no job for `file` waits or runs: before reading it back.
  void flush(const std::filesystem::path& file);
  // Whether a job for `file` waits or runs now: its file may not be on disk yet.
  bool pending(const std::filesystem::path& file) const;

 private:
  struct Job {
    std::filesystem::path file;
    std::function<void()> work;
  };
  void loop();
  bool pendingLocked(const std::filesystem::path& file) const;
  static void runJob(Job& job);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> waiting_;
  std::optional<std::filesystem::path> running_;
  bool stopping_ = false;
  std::thread thread_;
};

// The writer of the game's own data files (the save, the lookbook, the
// preferences, shared pictures): reads of those files flush it first, and it
// writes what waits when the program ends.
BackgroundWriter& dataWriter();

}  // namespace engine
