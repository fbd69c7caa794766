#include "platform/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kKeptLines = 4096;

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  std::filesystem::path fileName;
  bool toStdout = true;
  std::deque<std::string> recent;
};

LogState& state() {
  static auto* s = new LogState();  // never destroyed: logging may happen during static teardown
  return *s;
}

// Standard error, since the log itself is what is missing.
void warnNoLogFile(const std::filesystem::path& file, const char* why) {
  const int code = errno;
  std::fprintf(stderr, "runway: no log file: %s: %s (%s); log lines go to standard output only\n",
               file.c_str(), why, code ? std::strerror(code) : "no reason given");
}

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
    if (!s.file) {
      s.file.close();
      warnNoLogFile(s.fileName, "writing to it failed");
    }
  }
  s.recent.emplace_back(line);
  if (s.recent.size() > kKeptLines) s.recent.pop_front();
}

bool setLogFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  s.fileName = file;
  if (file.empty()) return true;
  errno = 0;
  s.file.open(file, std::ios::app);
  if (!s.file.is_open()) {
    warnNoLogFile(file, "cannot open it");
    return false;
  }
  return true;
}

void setLogToStdout(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStdout = enabled;
}

std::vector<std::string> recentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return {s.recent.begin(), s.recent.end()};
}

bool logContains(std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  for (const auto& l : s.recent)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void clearRecentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace engine
