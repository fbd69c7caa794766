#pragma once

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
// up. Events sent before initialize() are dropped (and logged).
class OfflineAnalyticsSdk : public AnalyticsSdk {
 public:
  static constexpr const char* kQueueFile = "analytics_events.jsonl";

  void initialize() override;
  void sendDesignEvent(std::string_view id) override;

  // The queue file in the current data folder.
  static std::filesystem::path queuePath();

 private:
  bool initialized_ = false;
};

// The SDK in the service locator, an OfflineAnalyticsSdk unless one was set.
AnalyticsSdk& analytics();
// Swaps the SDK (tests install a recorder); null puts a fresh default back.
void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk);

}  // namespace engine
