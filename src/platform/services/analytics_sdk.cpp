/*
 * Queues analytics events in a local file, one JSON object per line, and sends nothing over a
 * network. initialize() must come first, or events are logged and dropped. Each event is built as
 * one line, appended, and then counted by bound(), which cuts the file back to its newest lines
 * once it exceeds the limit. The running count spares a read of the whole file at each event.
 */
#include "platform/services/analytics_sdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/services/storage.h"

namespace engine {

namespace {

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // gmtime_r fills this local struct instead of a buffer shared by the process.
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// One write() of the whole line with O_APPEND: a crash leaves at most the last
// line cut short, never two events interleaved.
bool appendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
  int fd = -1;
  // A signal can interrupt the call before it opens anything; EINTR then means try again, not
  // failure.
  do {
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = std::generic_category().message(errno);
    return false;
  }
  ssize_t written = 0;
  // Repeats only when the call failed outright, so no part of the line can be written twice.
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  // Saved first, because close() may overwrite errno.
  const int code = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    error = written < 0 ? std::generic_category().message(code) : "short write";
    return false;
  }
  return true;
}

// Lines in `file`, read in pieces: an old queue may be large.
std::size_t countLines(const std::filesystem::path& file) {
  // A file that cannot be opened counts as 0 lines.
  std::ifstream in(file, std::ios::binary);
  std::size_t lines = 0;
  // The last read usually fails for want of a full buffer yet still delivers bytes, hence the
  // gcount() test: 20000 bytes arrive as 16384 and then 3616.
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    lines += static_cast<std::size_t>(std::count(buffer, buffer + in.gcount(), '\n'));
  return lines;
}

}  // namespace

void OfflineAnalyticsSdk::bound(const std::filesystem::path& file) {
  // Runs after the append, so a fresh count already includes the new line; only a file counted
  // before needs the increment.
  if (countedFile_ != file) {
    countedFile_ = file;
    queued_ = countLines(file);
  } else {
    ++queued_;
  }
  // With a limit of 1000, the 1001st event triggers a cut to 750, and the next cut comes 251
  // events later.
  if (queued_ <= maxEvents_) return;
  // A quarter at a time, so the file is rewritten once every so many events, not at each.
  const std::size_t keep = maxEvents_ - maxEvents_ / 4;
  // A sliding window: the oldest line leaves as a new one enters, so memory holds the kept lines
  // and not the whole file.
  std::deque<std::string> newest;
  {
    // The inner block closes the file before it is rewritten.
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      newest.push_back(std::move(line));
      if (newest.size() > keep) newest.pop_front();
    }
  }
  std::string text;
  for (const std::string& line : newest) text += line + "\n";
  std::string error;
  if (!writeWholeText(file, text, &error)) {
    log("Analytics SDK: the queue " + file.string() + " holds " + std::to_string(queued_) +
        " events and could not be cut back (" + error + ").");
    // The count stays above the limit, so the next event tries the cut again.
    return;
  }
  log("Analytics SDK: the queue held " + std::to_string(queued_) + " events, more than " + std::to_string(maxEvents_) +
      "; the " + std::to_string(queued_ - newest.size()) + " oldest were dropped.");
  queued_ = newest.size();
}

std::filesystem::path OfflineAnalyticsSdk::queuePath() {
  return dataDir() / kQueueFile;
}

// Creates no file; the first appended event does that.
void OfflineAnalyticsSdk::initialize() {
  initialized_ = true;
  log("Analytics SDK initialised; events are queued in " + queuePath().string());
}

void OfflineAnalyticsSdk::sendDesignEvent(std::string_view id) {
  if (!initialized_) {
    log("Analytics SDK: event '" + escapeForLog(id) + "' dropped, the SDK is not initialised.");
    return;
  }
  // The ordered type keeps "time" ahead of "id"; the plain one would sort the keys.
  nlohmann::ordered_json event;
  event["time"] = utcNow();
  event["id"] = std::string(id);
  // Indent -1 gives a single line, and a line break inside the id is escaped, so one event stays
  // one line. The replace handler substitutes invalid UTF-8, which would otherwise make dump()
  // throw.
  const std::string line =
      event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::string error;
  const std::filesystem::path file = queuePath();
  if (appendLine(file, line, error)) {
    log("Analytics design event: " + escapeForLog(id));
    // Only after a successful append, because bound() counts one more line per call.
    bound(file);
  } else {
    log("Analytics SDK: event '" + escapeForLog(id) + "' could not be queued: " + error);
  }
}

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::makeDefault() { return std::make_unique<OfflineAnalyticsSdk>(); }

AnalyticsSdk& analytics() { return Locator::get<AnalyticsSdk>(); }
void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { Locator::provide(std::move(sdk)); }

}  // namespace engine
