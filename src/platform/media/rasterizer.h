#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/raster_disk_cache.h"

namespace engine {

// Turns SVG text into pixels at a given width, through the disk cache. With
// threads, the work runs on a few worker threads of its own and the main
// thread collects what is finished; without, it runs on the caller's thread
// when asked (headless runs: every frame then shows exactly what a player
// would see once everything has arrived, the same on every run).
class Rasterizer {
 public:
  struct Options {
    int threads = 0;                     // 0: rasterise on the caller's thread
    std::filesystem::path cacheFolder;   // empty: no disk cache
    std::uint64_t cacheBudgetBytes = RasterDiskCache::kDefaultBudgetBytes;
    bool cacheReadOnly = false;          // rasters shipped with the game: read, never written
  };
  // The raster threads for a process that may use `cores` cores: a core is
  // left to the main thread and the renderer, at least one thread and at
  // most four.
  static int threadsFor(unsigned cores);
  // threadsFor() the cores this process may run on (none without threads).
  static int defaultThreads();

  explicit Rasterizer(Options options);
  // Stops the workers after the raster each is on; jobs not started are dropped.
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  bool threaded() const { return !workers_.empty(); }

  struct Finished {
    std::string name;
    int width = 0;
    SDL_Surface* surface = nullptr;  // ownership passes to the taker; null: it failed
    std::string error;               // why it failed
  };

  // Main thread. Queues a raster of `svg` at `width` under `name` unless one
  // is already queued or finished and not yet taken. `urgent` (a picture on
  // screen now) goes ahead of the pictures asked for ahead of time.
  void request(const std::string& name, int width, std::shared_ptr<const std::string> svg, bool urgent);
  // Main thread: whether a raster of `name` with a width in [low, high] is
  // queued, being made, or finished and not yet taken.
  bool asked(const std::string& name, int low, int high) const;
  // Main thread: everything finished since the last call.
  std::vector<Finished> takeFinished();
  // Rasterises now on the calling thread (any thread), through the disk cache.
  Finished rasterise(const std::string& name, int width, const std::string& svg);
  // Blocks until every queued raster is finished (tests, and shutdown paths).
  void waitIdle();
  // Blocks until a raster is finished and not yet taken, for `ms` at most;
  // false when none is. Without threads nothing is ever still being made.
  bool waitForFinished(double ms);

  // From now on the threads run only on a core the frames leave idle (a
  // loading bar is up: its frames come first, the next scene's pictures are
  // made in the time they leave). Until then they run just behind the main
  // thread, so a start's first pictures are made while the window opens.
  void putBehindFrames() { behindFrames_.store(true); }

  // SVGs rasterised (not read from disk) since this rasteriser was made.
  std::uint64_t rasterisations() const { return rasterisations_.load(); }
  RasterDiskCache* diskCache() { return disk_.get(); }

 private:
  struct Job {
    std::string name;
    int width;
    std::shared_ptr<const std::string> svg;
  };
  void loop();
  Finished rasteriseCaught(const Job& job);

  std::unique_ptr<RasterDiskCache> disk_;
  // SDL shares one pixel format per layout among all its surfaces, made by
  // whichever thread asks first, under a lock inside SDL that the thread
  // sanitizer cannot see. Holding the rasters' format from before the threads
  // start means no raster thread makes or frees it while another reads it.
  SDL_PixelFormat* rasterFormat_ = nullptr;
  std::atomic<std::uint64_t> rasterisations_{0};
  std::atomic<bool> behindFrames_{false};
  std::set<std::pair<std::string, int>> asked_;  // main thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_, done_;
  std::deque<Job> queue_;
  std::vector<Finished> finished_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
