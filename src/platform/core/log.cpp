#include "platform/core/log.h"

#include <cstdio>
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
  bool toStdout = true;
  std::deque<std::string> recent;
};

LogState& state() {
  static auto* s = new LogState();  // never destroyed: logging may happen during static teardown
  return *s;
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
  }
  s.recent.emplace_back(line);
  if (s.recent.size() > kKeptLines) s.recent.pop_front();
}

void setLogFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!file.empty()) s.file.open(file, std::ios::app);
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
