/*
 * Gives each test a temporary data folder and clean process-wide records, with helpers to inspect
 * the files and log lines it leaves. Records are reset on both sides of a test, so nothing held in
 * memory passes to the next. Files are found by the start of their names, so set-aside and
 * temporary ones can be counted without knowing their endings.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/storage.h"
#include "platform/services/temp_folder.h"
#include "game/lookbook/lookbook.h"
#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"

namespace progress_test {

namespace fs = std::filesystem;

// Every test gets a fresh data folder and fresh process-wide records.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::clearRecentLogLines();
    engine::setDataDir(folder.path());
    // Comes after the folder is set, because the save path is formed on first use and then kept.
    resetRecords();
  }
  void TearDown() override {
    resetRecords();
    engine::resetDataDirForTesting();
  }

  static void resetRecords() {
    SaveData::resetForTesting();
    GameManager::resetForTesting();
    Tov_SaveLoad::resetForTesting();
    lookbook::Lookbook::resetForTesting();
  }

  fs::path savePath() const { return folder / "SavedGame.json"; }
  std::string saveBytes() const { return engine::testkit::bytesOnDisk(savePath()); }

  // Files beside the save whose names start with `prefix`, sorted.
  std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }
  std::vector<fs::path> asideFiles() const { return filesStartingWith("SavedGame.json.corrupt-"); }

  // Counts matching lines, not matches: a line holding the text twice counts once.
  static int logLinesContaining(const std::string& text) {
    const auto lines = engine::recentLogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  engine::testkit::TempFolder folder;
};

}  // namespace progress_test
