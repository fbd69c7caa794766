#include "platform/media/rasterizer.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/threads.h"
#include "platform/media/image_library.h"

namespace engine {

namespace {
constexpr int kNiceness = 5;
}  // namespace

int Rasterizer::threadsFor(unsigned cores) { return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u)); }

int Rasterizer::defaultThreads() {
  if constexpr (!kHasThreads) return 0;  // made on the main loop instead
  // The cores it may use, not the machine's: on two cores four threads would
  // take them from the frames.
  return threadsFor(usableCores());
}

Rasterizer::Rasterizer(Options options) {
  if (!options.cacheFolder.empty())
    disk_ = std::make_unique<RasterDiskCache>(options.cacheFolder, options.cacheBudgetBytes, options.cacheReadOnly);
  // Both the SVG loader and the disk cache make their surfaces in this layout.
  if (options.threads > 0) rasterFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < options.threads; ++i) workers_.emplace_back([this] { loop(); });
}

Rasterizer::~Rasterizer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  if (rasterFormat_) SDL_FreeFormat(rasterFormat_);
  for (Finished& f : finished_)
    if (f.surface) SDL_FreeSurface(f.surface);
}

Rasterizer::Finished Rasterizer::rasterise(const std::string& name, int width, const std::string& svg) {
  Finished out;
  out.name = name;
  out.width = width;
  // Small rasters are cached too: parsing the SVG, not filling the pixels, is
  // most of what a small one costs.
  const bool cached = disk_ != nullptr;
  const std::string key = cached ? RasterDiskCache::keyFor(svg, width) : std::string();
  if (cached && (out.surface = disk_->load(key, width))) return out;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  out.surface = rw ? images().loadSizedSvg(rw, width, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  rasterisations_.fetch_add(1);
  if (!out.surface) {
    out.error = SDL_GetError();  // SDL keeps the error per thread
    return out;
  }
  if (cached) disk_->store(key, *out.surface);
  return out;
}

void Rasterizer::request(const std::string& name, int width, std::shared_ptr<const std::string> svg, bool urgent) {
  if (!asked_.emplace(name, width).second) return;
  if (!threaded()) {
    Finished f = rasterise(name, width, *svg);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(f));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    Job job{name, width, std::move(svg)};
    if (urgent) queue_.push_front(std::move(job));
    else queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool Rasterizer::asked(const std::string& name, int low, int high) const {
  const auto it = asked_.lower_bound({name, low});
  return it != asked_.end() && it->first == name && it->second <= high;
}

std::vector<Rasterizer::Finished> Rasterizer::takeFinished() {
  std::vector<Finished> out;
  {
    std::lock_guard lock(mutex_);
    out.swap(finished_);
  }
  for (const Finished& f : out) asked_.erase({f.name, f.width});
  return out;
}

void Rasterizer::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

bool Rasterizer::waitForFinished(double ms) {
  std::unique_lock lock(mutex_);
  if (!threaded()) return !finished_.empty();
  return done_.wait_for(lock, std::chrono::duration<double, std::milli>(std::max(ms, 0.0)),
                        [this] { return !finished_.empty(); });
}

Rasterizer::Finished Rasterizer::rasteriseCaught(const Job& job) {
  // An exception leaving a raster thread would end the program without a
  // word: the picture fails as one that cannot be drawn does (its taker logs
  // why), and the thread goes on with the next.
  Finished failed;
  try {
    return rasterise(job.name, job.width, *job.svg);
  } catch (const std::exception& e) {
    failed.error = std::string("rasterising it threw: ") + e.what();
  } catch (...) {
    failed.error = "rasterising it threw";
  }
  failed.name = job.name;
  failed.width = job.width;
  return failed;
}

void Rasterizer::loop() {
  // Behind the main thread; once put behind the frames, behind every other
  // thread: on a phone's few cores the frame being drawn (the main thread and
  // the renderer's own threads) matters more than the next scene's pictures.
  lowerThreadPriority(kNiceness);
  bool idleOnly = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    if (!idleOnly && behindFrames_.load()) {
      runOnlyWhenIdle();
      idleOnly = true;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    Finished f = rasteriseCaught(job);
    job.svg.reset();
    lock.lock();
    --busy_;
    finished_.push_back(std::move(f));
    done_.notify_all();
    if (queue_.empty() && busy_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
