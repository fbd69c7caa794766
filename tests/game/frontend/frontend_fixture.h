#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/progress/progress_fixture.h"
#include "platform/core/engine.h"
#include "platform/services/preferences.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/url_opener.h"

namespace frontend_test {

constexpr double kStep = 1.0 / 60.0;

// A fresh data folder, fresh records and preferences, and an opener that records.
class FrontendTest : public progress_test::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::resetPreferencesForTesting();
    engine::setUrlOpener(std::make_unique<engine::testkit::RecordingUrlOpener>(opened));
  }
  void TearDown() override {
    engine::setUrlOpener(nullptr);
    engine::resetPreferencesForTesting();
    ProgressTest::TearDown();
  }

  // What a new start of the app sees: the records and preferences in memory
  // are gone, the files in the data folder stay.
  void restartProcess() {
    resetRecords();
    engine::resetPreferencesForTesting();
  }

  std::vector<std::string> opened;
};

}  // namespace frontend_test
