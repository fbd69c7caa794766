#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Finished rasters kept on disk, so a second start or a second visit of a
// scene reads pixels instead of rasterising the SVG again. An entry is keyed
// by the picture's content (SHA-256 of the SVG text, with the rasteriser's
// version) and its pixel width; the height follows from the picture. Entries
// are raw pixels with a checksum: reading one is a file read, far cheaper
// than rasterising, and a damaged or cut-short entry is found, logged,
// removed and made again. Writes go to a temporary file renamed into place,
// so a reader never sees half an entry. The folder is kept under a byte
// budget by removing the entries used longest ago.
//
// A read-only cache (rasters shipped with the game, made at build time) is
// only read: nothing is stored, swept, touched or removed there, and an entry
// that cannot be used is skipped and rasterised instead.
//
// Every member may be called from any thread.
class RasterDiskCache {
 public:
  static constexpr std::uint64_t kDefaultBudgetBytes = 256ull << 20;

  RasterDiskCache(std::filesystem::path folder, std::uint64_t budgetBytes = kDefaultBudgetBytes,
                  bool readOnly = false);

  // The entry's name for an SVG text and a raster width.
  static std::string keyFor(std::string_view svgText, int width);

  // The stored raster (a new RGBA surface the caller frees), or null when
  // there is none or it cannot be used (then logged and removed).
  SDL_Surface* load(const std::string& key, int width);
  // Stores a raster; failures are logged and only cost a later rasterise.
  void store(const std::string& key, const SDL_Surface& surface);

  const std::filesystem::path& folder() const { return folder_; }
  std::uint64_t budgetBytes() const { return budget_; }
  // Entries read back, and entries found damaged, since this cache was made.
  std::uint64_t hits() const { return hits_.load(); }
  std::uint64_t damaged() const { return damaged_.load(); }

 private:
  std::filesystem::path entryPath(const std::string& key) const;
  void scanOnce();          // lock held
  void evictOverBudget();   // lock held

  const std::filesystem::path folder_;
  const std::uint64_t budget_;
  const bool readOnly_;
  std::mutex mutex_;  // the byte count and the folder's listing
  bool scanned_ = false;
  bool unusableLogged_ = false;
  std::uint64_t bytes_ = 0;
  std::atomic<std::uint64_t> hits_{0}, damaged_{0}, tempSeq_{0};
};

}  // namespace engine
