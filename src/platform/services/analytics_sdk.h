#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// The analytics SDK as the game sees it. Sends have no result: whether the
// service ever receives an event is not the caller's business.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  static std::unique_ptr<AnalyticsSdk> makeDefault();  // the locator's fallback: offline
  // Takes the SDK's keys from its own settings; may be called more than once.
  virtual void initialize() = 0;
  // One design event with this id and no value.
  virtual void sendDesignEvent(std::string_view id) = 0;
};

// Our SDK: no network. Like a real SDK's offline queue, each event is appended
// as one JSON line {"time": "<ISO-8601 UTC>", "id": "..."} to
// "analytics_events.jsonl" in the data folder, where an uploader would pick it
// up. Events sent before initialize() are dropped (and logged). With no
// uploader to empty it the queue is bounded: once it holds more than
// `maxEvents`, the oldest quarter is dropped, with a log line saying how many.
class OfflineAnalyticsSdk : public AnalyticsSdk {
 public:
  static constexpr const char* kQueueFile = "analytics_events.jsonl";
  // Some thousand contests' worth of scene starts, a few hundred kilobytes.
  static constexpr std::size_t kMaxQueuedEvents = 5000;

  explicit OfflineAnalyticsSdk(std::size_t maxEvents = kMaxQueuedEvents) : maxEvents_(maxEvents) {}

  void initialize() override;
  void sendDesignEvent(std::string_view id) override;

  // The queue file in the current data folder.
  static std::filesystem::path queuePath();

 private:
  // Drops the oldest events past the bound once the queue has grown over it.
  void bound(const std::filesystem::path& file);

  bool initialized_ = false;
  std::size_t maxEvents_;
  // Events in the queue file, counted once per file, then kept up to date.
  std::filesystem::path countedFile_;
  std::size_t queued_ = 0;
};

// The SDK in the service locator, an OfflineAnalyticsSdk unless one was set.
AnalyticsSdk& analytics();
// Swaps the SDK (tests install a recorder); null puts a fresh default back.
void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk);

}  // namespace engine
