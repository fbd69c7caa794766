// A save interrupted at any moment leaves a whole file, the old one or the new,
// and a whole backup beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "progress_fixture.h"

namespace progress_test {
namespace {

using nlohmann::ordered_json;

// The child saves forever, each time with different content and a different
// length, so a torn write would show as a file that does not parse.
[[noreturn]] void saveForever(int round) {
  SaveData& s = SaveData::Instance();
  for (int n = 0;; ++n) {
    s.Coins = round * 100000 + n;
    s.ProfileName = std::string(static_cast<std::size_t>(n % 200), 'x');
    s.casualProps->dressLocked.assign(static_cast<std::size_t>(n % 15), n % 2 == 0);
    s.fashionSagaProps->BGLocked.assign(static_cast<std::size_t>((n * 7) % 15), true);
    Tov_SaveLoad::SaveProgress();
  }
}

using SaveKillTest = ProgressTest;

TEST_F(SaveKillTest, AKilledSaveAlwaysLeavesAFileThatLoadsWhole) {
  Tov_SaveLoad::SaveProgress();  // so every round starts with a file on disk
  Tov_SaveLoad::SaveProgress();  // and a backup
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<int> killAfterMicros(0, 6000);
  constexpr int kRounds = 300;

  for (int round = 1; round <= kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(round);
    usleep(static_cast<useconds_t>(killAfterMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Read before the load below, whose save rotates it.
    const ordered_json backup =
        ordered_json::parse(engine::testkit::bytesOnDisk(folder / "SavedGame.json.bak"), nullptr,
                            false);
    ASSERT_TRUE(backup.is_object() && backup.size() == 21u) << "round " << round;

    resetRecords();
    engine::clearRecentLogLines();
    Tov_SaveLoad::LoadProgress();
    ASSERT_TRUE(engine::logContains("Game Load Successful")) << "round " << round;
    ASSERT_TRUE(asideFiles().empty()) << "round " << round;
    // A whole file is self-consistent: its digest is the one its content gives.
    const std::string loadedDigest = SaveData::Instance().hashOfSaveData;
    Tov_SaveLoad::SaveProgress();
    ASSERT_EQ(SaveData::Instance().hashOfSaveData, loadedDigest) << "round " << round;
    // Leftover temporary files of killed saves are never read; clear them between rounds.
    for (const char* prefix : {"SavedGame.json.tmp", "SavedGame.json.bak.tmp"})
      for (const fs::path& temp : filesStartingWith(prefix)) fs::remove(temp);
  }
}

}  // namespace
}  // namespace progress_test
