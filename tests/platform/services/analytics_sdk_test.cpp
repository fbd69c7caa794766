// Our analytics SDK keeps its events as JSON lines in the data folder.

#include "platform/services/analytics_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/storage.h"
#include "temp_folder.h"

namespace {

using ::testing::MatchesRegex;

// Each test runs against its own temporary data folder, so the queue file is absent until the test
// or the SDK writes it. The data folder setting and the recent log lines belong to the whole
// process: without this clean-up, a message left by an earlier test could satisfy logContains.
class OfflineAnalyticsSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::clearRecentLogLines();
    engine::setDataDir(folder.path());
  }
  // Runs before the fixture's members are destroyed, so the process stops using the temporary
  // folder while it still exists.
  void TearDown() override { engine::resetDataDirForTesting(); }

  std::vector<std::string> queueLines() const {
    std::vector<std::string> lines;
    const std::string bytes = engine::testkit::bytesOnDisk(folder / "analytics_events.jsonl");
    // A line counts only once its line end is there: "a\nb" yields just "a", so an event written
    // without its line end shows up as a missing one.
    for (std::size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(bytes.substr(at, end - at));
    return lines;
  }

  engine::testkit::TempFolder folder;
};

TEST_F(OfflineAnalyticsSdkTest, EachEventIsOneJsonLineWithTimeAndId) {
  engine::OfflineAnalyticsSdk sdk;
  sdk.initialize();
  EXPECT_TRUE(engine::logContains("Analytics SDK initialised"));
  // Ids that could break a line-per-event file: quotes, a line break, bad UTF-8.
  const std::vector<std::string> ids = {"Scene:Splash0", "say \"hi\"\nnext", "caf\xC3\xA9",
                                        "bad \xFF byte"};
  for (const std::string& id : ids) sdk.sendDesignEvent(id);

  const auto lines = queueLines();
  ASSERT_EQ(lines.size(), ids.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto event = nlohmann::ordered_json::parse(lines[i]);
    ASSERT_EQ(event.size(), 2u);
    EXPECT_THAT(event["time"].get<std::string>(),
                MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
    // The fourth id is not valid UTF-8 and cannot come back unchanged. It is compared on its own
    // below, with U+FFFD (bytes EF BF BD) where the FF byte was.
    if (i < 3) {
      EXPECT_EQ(event["id"], ids[i]);
    }
  }
  EXPECT_EQ(nlohmann::json::parse(lines[3])["id"], "bad \xEF\xBF\xBD byte");
}

TEST_F(OfflineAnalyticsSdkTest, EventsAppendAcrossRunsAndNeedAnInitialisedSdk) {
  {
    engine::OfflineAnalyticsSdk early;
    early.sendDesignEvent("too early");
    EXPECT_TRUE(engine::logContains("'too early' dropped"));
    early.initialize();
    early.sendDesignEvent("first run");
  }
  engine::OfflineAnalyticsSdk later;
  later.initialize();
  later.sendDesignEvent("second run");
  const auto lines = queueLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], "first run");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "second run");
}

// Nothing uploads the queue, so it is bounded: past the limit the oldest go, a
// quarter at a time, and the log says how many; an old file over the limit is cut back too.
TEST_F(OfflineAnalyticsSdkTest, TheQueueKeepsTheNewestEventsAndCountsWhatItDropped) {
  std::string old;
  for (int i = 0; i < 100; ++i) old += R"({"time":"2026-01-01T00:00:00Z","id":"old )" + std::to_string(i) + "\"}\n";
  ASSERT_TRUE(engine::writeWholeText(folder / "analytics_events.jsonl", old));
  engine::OfflineAnalyticsSdk sdk(4);
  sdk.initialize();
  sdk.sendDesignEvent("e1");
  // 101 events are over the limit of 4, so the file is cut to 3, a quarter below it: old 98, old
  // 99 and e1.
  EXPECT_EQ(queueLines().size(), 3u);
  EXPECT_TRUE(engine::logContains("the queue held 101 events, more than 4; the 98 oldest were dropped"));
  // e2 fills the queue to 4; e3 makes 5 and cuts it to e1, e2, e3. The same happens at e5, e7 and
  // e9, which leaves e7, e8, e9, and e10 then fits as the fourth.
  for (int i = 2; i <= 10; ++i) sdk.sendDesignEvent("e" + std::to_string(i));
  std::vector<std::string> ids;
  for (const std::string& line : queueLines()) ids.push_back(nlohmann::json::parse(line)["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"e7", "e8", "e9", "e10"}));
  EXPECT_TRUE(engine::logContains("the queue held 5 events, more than 4; the 2 oldest were dropped"));
}

TEST_F(OfflineAnalyticsSdkTest, TheProcessWideSdkCanBeSwapped) {
  struct Counting : engine::AnalyticsSdk {
    // Points at the test's own counter, because setAnalytics takes ownership of the object.
    int* sent;
    explicit Counting(int* s) : sent(s) {}
    void initialize() override {}
    void sendDesignEvent(std::string_view) override { ++*sent; }
  };
  int sent = 0;
  engine::setAnalytics(std::make_unique<Counting>(&sent));
  engine::analytics().sendDesignEvent("x");
  EXPECT_EQ(sent, 1);
  // Null brings the offline SDK back, which also keeps the counting one from reaching later tests.
  engine::setAnalytics(nullptr);
  EXPECT_NE(dynamic_cast<engine::OfflineAnalyticsSdk*>(&engine::analytics()), nullptr);
}

}  // namespace
