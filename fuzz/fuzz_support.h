#pragma once

// What every fuzz target shares: a private scratch folder (on tmpfs where there
// is one, so the save path's fsyncs cost nothing), quiet logs, dummy SDL drivers.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"

namespace fuzzing {

inline std::filesystem::path scratchFolder() {
  // Never destroyed, so the exit handler below can still read it.
  static const auto* folder = new std::filesystem::path([] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "runway-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    std::atexit([] {
      std::error_code removeError;
      std::filesystem::remove_all(scratchFolder(), removeError);
    });
    return std::filesystem::path(pattern);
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
