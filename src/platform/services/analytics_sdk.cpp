#include "platform/services/analytics_sdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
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
  do {
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = std::generic_category().message(errno);
    return false;
  }
  ssize_t written = 0;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  const int code = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    error = written < 0 ? std::generic_category().message(code) : "short write";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path OfflineAnalyticsSdk::queuePath() {
  return dataDir() / kQueueFile;
}

void OfflineAnalyticsSdk::initialize() {
  initialized_ = true;
  log("Analytics SDK initialised; events are queued in " + queuePath().string());
}

void OfflineAnalyticsSdk::sendDesignEvent(std::string_view id) {
  if (!initialized_) {
    log("Analytics SDK: event '" + std::string(id) + "' dropped, the SDK is not initialised.");
    return;
  }
  nlohmann::ordered_json event;
  event["time"] = utcNow();
  event["id"] = std::string(id);
  const std::string line =
      event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::string error;
  if (appendLine(queuePath(), line, error)) {
    log("Analytics design event: " + std::string(id));
  } else {
    log("Analytics SDK: event '" + std::string(id) + "' could not be queued: " + error);
  }
}

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::makeDefault() { return std::make_unique<OfflineAnalyticsSdk>(); }

AnalyticsSdk& analytics() { return Locator::get<AnalyticsSdk>(); }
void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { Locator::provide(std::move(sdk)); }

}  // namespace engine
