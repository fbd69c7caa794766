#pragma once

// What every fuzz target shares: a private scratch folder (on tmpfs where there
// is one, so the save path's fsyncs cost nothing), quiet logs, dummy SDL drivers.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"

namespace fuzzing {

constexpr std::string_view kScratchPrefix = "runway-fuzz-";
constexpr const char* kScratchLock = ".owner-lock";

// Removes the scratch folders of runs that are gone. Each run holds a lock on
// a file in its folder for as long as it lives; the kernel lets go of it when
// the run ends however it ends, so a crashed child's folder is the one whose
// lock can be taken. Only folders of our own prefix are looked at; one
// without the lock file is being made right now (or is an older build's,
// which may still be running) and is left alone.
inline void sweepStaleScratchFolders(const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    if (!folder.filename().string().starts_with(kScratchPrefix) || !it->is_directory(ec) || it->is_symlink(ec)) continue;
    const fs::path lock = folder / kScratchLock;
    bool stale = false;
    if (const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
      stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      ::close(fd);
    }
    if (stale) fs::remove_all(folder, ec);
  }
}

// A new scratch folder under `base`, locked for as long as this process
// lives; the folders of runs that are gone are swept first.
inline std::filesystem::path makeScratchFolder(const std::filesystem::path& base) {
  sweepStaleScratchFolders(base);
  std::string pattern = (base / (std::string(kScratchPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) abort();
  // Held (never closed) until this process ends: while it is held no sweep
  // takes the folder. Locked under another name first, so a sweep never
  // finds the lock file before it is held.
  const std::filesystem::path lockFile = std::filesystem::path(pattern) / kScratchLock;
  const std::filesystem::path fresh = lockFile.string() + ".new";
  const int lock = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.c_str(), lockFile.c_str()) != 0) abort();
  return std::filesystem::path(pattern);
}

inline std::filesystem::path scratchFolder() {
  // Never destroyed, so the exit handler below can still read it.
  static const auto* folder = new std::filesystem::path([] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::filesystem::path made = makeScratchFolder(base);
    // A crash skips this; the next run's sweep takes the folder then.
    std::atexit([] {
      std::error_code removeError;
      std::filesystem::remove_all(scratchFolder(), removeError);
    });
    return made;
  }());
  return *folder;
}

inline void quietHeadless() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::setLogToStdout(false);
}

inline void writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Empties a folder but keeps it.
inline void emptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzzing
