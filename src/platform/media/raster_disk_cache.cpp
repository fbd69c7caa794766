#include "platform/media/raster_disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/image_library.h"
#include "platform/services/sha256.h"
#include "platform/services/storage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bumped whenever the entry layout or the pixels it holds change, so entries
// of an older build are made again instead of misread.
constexpr std::uint32_t kFormatVersion = 2;
constexpr char kMagic[8] = {'R', 'D', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr const char* kEntrySuffix = ".raster";
constexpr const char* kTempMarker = ".tmp-";
// No picture is rasterised larger than 4096 texels a side.
constexpr std::uint32_t kMaxSide = 4096;

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t reserved;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// Damage, not tampering, is what this finds: a cut-short write or a flipped
// block. Word-wise so that checking a full-screen raster costs about a
// millisecond.
std::uint64_t checksum(const unsigned char* bytes, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

// The size is checked with the pixels, so a damaged header is found too.
std::uint64_t withSize(std::uint64_t sum, std::uint32_t width, std::uint32_t height) {
  return (sum ^ (static_cast<std::uint64_t>(width) << 32 | height)) * 0x100000001b3ull;
}

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

bool isEntry(const fs::path& p) { return p.extension() == kEntrySuffix; }

// A name keyFor() makes, with the entry suffix: 40 hex digits, '-', the width.
bool isEntryName(std::string_view name) {
  const std::string_view suffix = kEntrySuffix;
  if (name.size() < 42 + suffix.size() || !name.ends_with(suffix) || name[40] != '-') return false;
  for (std::size_t i = 0; i < 40; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  for (std::size_t i = 41; i < name.size() - suffix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool isTempName(const std::string& name) { return name.find(kTempMarker) != std::string::npos; }

// The largest entry a raster could make: anything larger is not one of ours.
constexpr std::uint64_t kMaxEntryBytes = sizeof(Header) + std::uint64_t{kMaxSide} * kMaxSide * 4;

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder, std::uint64_t budgetBytes, bool readOnly)
    : folder_(std::move(folder)), budget_(budgetBytes), readOnly_(readOnly) {
  if (readOnly_) return;
  // Entries being written when an earlier run was killed; made at start-up in
  // every mode, so a headless run clears what a window left.
  if (const std::size_t swept = sweepStaleTempFiles(folder_, isEntryName))
    log("Raster cache: removed " + std::to_string(swept) + " temporary file(s) left by runs that were cut short.");
}

std::string RasterDiskCache::keyFor(std::string_view svgText, int width) {
  // The rasteriser's version is part of the content: a newer SDL_image may
  // draw the same SVG differently. The version built with, as a start that
  // finds its pictures here need not open the library (the game's own builds
  // ship the one they were built with).
  const SDL_version v = ImageLibrary::builtVersion();
  std::string input = "img " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                      std::to_string(v.patch) + "\n";
  input.append(svgText);
  return sha256Hex(input).substr(0, 40) + "-" + std::to_string(width);
}

std::filesystem::path RasterDiskCache::entryPath(const std::string& key) const {
  return folder_ / (key + kEntrySuffix);
}

SDL_Surface* RasterDiskCache::load(const std::string& key, int width) {
  const fs::path path = entryPath(key);
  OpenedFile opened(path);
  if (opened.failure() == ReadFailure::Missing) return nullptr;  // not cached yet: the usual case
  if (!opened.ok()) {
    // A FIFO or a folder under an entry's name: never waited on, and left
    // alone (the next store() puts an entry in its place).
    log("Raster cache: " + path.string() + " cannot be read (" + opened.error() +
        "); it is skipped and the picture is rasterised.");
    return nullptr;
  }
  if (opened.size() > kMaxEntryBytes && readOnly_) {
    log("Raster cache: " + path.string() + " is " + std::to_string(opened.size()) +
        " bytes, larger than any entry; it is skipped and the picture is rasterised.");
    return nullptr;
  }
  if (opened.size() > kMaxEntryBytes) {
    // Not something this cache wrote; kept for whoever put it there.
    std::string error;
    const std::optional<fs::path> aside = setFileAside(path, &error);
    const std::string kept =
        aside ? "it was kept as " + aside->string() : "it could not be moved aside (" + error + ")";
    log("Raster cache: " + path.string() + " is " + std::to_string(opened.size()) +
        " bytes, larger than any entry; " + kept + " and the picture is rasterised.");
    return nullptr;
  }
  File f(::fdopen(opened.fd(), "rb"));
  if (!f) return nullptr;
  opened.release();  // the stream closes it now
  auto reject = [&](const std::string& why) -> SDL_Surface* {
    damaged_.fetch_add(1);
    log("Raster cache: " + path.string() + " " + why + "; it is ignored and the picture is rasterised again.");
    f.reset();
    std::error_code ec;
    if (!readOnly_) fs::remove(path, ec);
    return nullptr;
  };
  Header h{};
  if (std::fread(&h, sizeof h, 1, f.get()) != 1) return reject("is cut short (no whole header)");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return reject("is not a raster cache entry");
  if (h.version != kFormatVersion) return reject("was written by another version of the game");
  // The rasteriser may round a width up by a texel: the entry holds what it
  // made for the width asked for.
  const auto asked = static_cast<std::uint32_t>(width);
  if (h.width < asked || h.width > asked + 2 || h.width > kMaxSide || h.height == 0 || h.height > kMaxSide)
    return reject("holds a raster of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                  " where " + std::to_string(width) + " texels across were asked for");
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(h.width), static_cast<int>(h.height), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;  // out of memory: rasterising will say so
  const std::size_t row = static_cast<std::size_t>(h.width) * 4;
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  for (std::uint32_t y = 0; y < h.height; ++y)
    if (std::fread(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch), 1, row,
                   f.get()) != row)
      return reject("is cut short");
  if (std::fgetc(f.get()) != EOF) return reject("is longer than its raster");
  std::uint64_t sum = 0xcbf29ce484222325ull;
  if (static_cast<std::size_t>(surface->pitch) == row) {
    sum = checksum(pixels, row * h.height);
  } else {
    std::vector<unsigned char> tight(row * h.height);
    for (std::uint32_t y = 0; y < h.height; ++y)
      std::memcpy(tight.data() + y * row, pixels + static_cast<std::size_t>(y) * surface->pitch, row);
    sum = checksum(tight.data(), tight.size());
  }
  if (withSize(sum, h.width, h.height) != h.checksum) return reject("is damaged (its checksum does not match)");
  f.reset();
  // Used now: the eviction removes what was used longest ago.
  std::error_code ec;
  if (!readOnly_) fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  hits_.fetch_add(1);
  return surface.release();
}

void RasterDiskCache::store(const std::string& key, const SDL_Surface& source) {
  if (readOnly_) return;
  std::unique_ptr<SDL_Surface, SurfaceFree> converted;
  const SDL_Surface* s = &source;
  if (source.format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&source), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return;
    s = converted.get();
  }
  if (s->w <= 0 || s->h <= 0 || static_cast<std::uint32_t>(s->w) > kMaxSide ||
      static_cast<std::uint32_t>(s->h) > kMaxSide)
    return;
  const std::size_t row = static_cast<std::size_t>(s->w) * 4;
  const auto* pixels = static_cast<const unsigned char*>(s->pixels);
  std::vector<unsigned char> tight(row * static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(tight.data() + static_cast<std::size_t>(y) * row, pixels + static_cast<std::size_t>(y) * s->pitch,
                row);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kFormatVersion;
  h.width = static_cast<std::uint32_t>(s->w);
  h.height = static_cast<std::uint32_t>(s->h);
  h.checksum = withSize(checksum(tight.data(), tight.size()), h.width, h.height);

  std::error_code ec;
  fs::create_directories(folder_, ec);
  {
    // The folder's first listing counts what earlier runs left, before this entry joins it.
    std::lock_guard lock(mutex_);
    scanOnce();
  }
  const fs::path path = entryPath(key);
  const fs::path temp = folder_ / (path.filename().string() + kTempMarker + std::to_string(::getpid()) + "-" +
                                   std::to_string(tempSeq_.fetch_add(1)));
  bool ok = false;
  {
    File f(std::fopen(temp.c_str(), "wb"));
    ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
         std::fwrite(tight.data(), 1, tight.size(), f.get()) == tight.size();
    if (f && std::fclose(f.release()) != 0) ok = false;
  }
  // No fsync: a cache entry torn by a power loss fails its checksum and is
  // made again, which is cheaper than syncing every write.
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    std::lock_guard lock(mutex_);
    if (!unusableLogged_) {
      unusableLogged_ = true;
      log("Raster cache: cannot write to " + folder_.string() + " (" + std::strerror(errno) +
          "); pictures are rasterised at each start until it can.");
    }
    return;
  }
  std::lock_guard lock(mutex_);
  bytes_ += sizeof h + tight.size();
  if (bytes_ > budget_) evictOverBudget();
}

void RasterDiskCache::scanOnce() {
  if (scanned_) return;
  scanned_ = true;
  bytes_ = 0;
  std::error_code ec;
  // The non-throwing steps: a folder that goes away mid-listing ends the
  // listing instead of throwing out of whichever thread stores.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    if (!isEntry(entry.path())) continue;
    std::error_code sizeError;
    const auto size = entry.file_size(sizeError);
    if (!sizeError) bytes_ += size;
  }
}

void RasterDiskCache::evictOverBudget() {
  struct Entry {
    fs::file_time_type used;
    fs::path path;
    std::uint64_t size;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    if (!isEntry(entry.path()) || isTempName(entry.path().filename().string())) continue;
    std::error_code e1, e2;
    const auto size = entry.file_size(e1);
    const auto used = entry.last_write_time(e2);
    if (e1 || e2) continue;
    entries.push_back({used, entry.path(), size});
    total += size;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  // Down to three quarters, so the next few writes do not each list the folder again.
  const std::uint64_t goal = budget_ / 4 * 3;
  std::size_t removed = 0;
  std::uint64_t freed = 0;
  for (const Entry& e : entries) {
    if (total <= goal) break;
    std::error_code removeError;
    if (!fs::remove(e.path, removeError)) continue;
    total -= e.size;
    freed += e.size;
    ++removed;
  }
  bytes_ = total;
  if (removed)
    log("Raster cache: removed the " + std::to_string(removed) + " entries used longest ago (" +
        std::to_string(freed >> 20) + " MB) to stay under " + std::to_string(budget_ >> 20) + " MB.");
}

}  // namespace engine
