// Background writes: a save forms its text at once and a thread of its own
// puts it on disk. What lands is the latest save, whole, with the backup
// rotation intact; loading, deleting and turning the writes off wait for it.
// The lookbook and the preferences take the same writer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../lookbook/sample_look.h"
#include "platform/services/held_writer.h"
#include "platform/services/preferences.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

using nlohmann::ordered_json;

class SaveWriterTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Tov_SaveLoad::SetBackgroundWrites(true);
  }
  static void saveWithCoins(int coins) {
    SaveData::Instance().Coins = coins;
    Tov_SaveLoad::SaveProgress();
  }
  int coinsIn(const fs::path& file) const {
    const ordered_json j = ordered_json::parse(engine::testkit::bytesOnDisk(file), nullptr, false);
    return j.is_object() ? j.value("Coins", -1) : -1;
  }
};

// Saves asked for faster than the disk takes them: the last one lands, the
// backup is an earlier whole save, and a synchronous save of the same record
// would have written the same bytes.
TEST_F(SaveWriterTest, TheLatestSaveLandsWholeWithAnEarlierOneAsTheBackup) {
  Tov_SaveLoad::LoadProgress();  // a new game, saved
  // Let the new game land first: a busy machine may otherwise fold every save
  // into one write, leaving no earlier save to back up.
  Tov_SaveLoad::WaitForWrites();
  for (int coins = 1; coins <= 200; ++coins) saveWithCoins(coins);
  Tov_SaveLoad::WaitForWrites();
  EXPECT_EQ(coinsIn(savePath()), 200);
  const int backupCoins = coinsIn(folder / "SavedGame.json.bak");
  EXPECT_GE(backupCoins, 0);
  EXPECT_LT(backupCoins, 200);
  EXPECT_TRUE(filesStartingWith("SavedGame.json.tmp").empty());
  EXPECT_TRUE(filesStartingWith("SavedGame.json.bak.tmp").empty());

  const std::string background = saveBytes();
  Tov_SaveLoad::SetBackgroundWrites(false);
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(saveBytes(), background);
}

// Each of these must see every save asked for before it: a delete that ran
// ahead of a waiting write would find the file back afterwards, and a load
// would read the progress of a save before.
TEST_F(SaveWriterTest, LoadingDeletingAndTurningTheWritesOffWaitForTheWriter) {
  Tov_SaveLoad::LoadProgress();
  for (int coins = 1; coins <= 50; ++coins) saveWithCoins(coins);
  Tov_SaveLoad::DeleteProgress();
  Tov_SaveLoad::WaitForWrites();  // nothing may still come after the delete
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_FALSE(fs::exists(folder / "SavedGame.json.bak"));

  for (int coins = 100; coins <= 150; ++coins) saveWithCoins(coins);
  SaveData::resetForTesting();  // as a new run finds it
  Tov_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 150);

  SaveData copy;
  saveWithCoins(151);
  ASSERT_TRUE(Tov_SaveLoad::ReadStoredCopy(copy));
  EXPECT_EQ(copy.Coins, 151);

  saveWithCoins(152);
  Tov_SaveLoad::SetBackgroundWrites(false);
  EXPECT_EQ(coinsIn(savePath()), 152);
}

// None of them syncs on the frame: each waits for the writer, and each read
// of a file first lets what is on its way land.
TEST_F(SaveWriterTest, TheLookbookAndThePreferencesAreWrittenByTheWriterToo) {
  {
    engine::testkit::HeldWriter held(engine::dataWriter());
    saveWithCoins(7);
    lookbook::Lookbook::Add(lookbook_test::sampleLook("DressUpDashMode", 31000));
    engine::Preferences prefs(folder / "prefs.json");
    prefs.setInt("ReduceMotion", 1);
    EXPECT_TRUE(prefs.save()) << prefs.lastError();
    for (const char* name : {"SavedGame.json", "Lookbook.json", "prefs.json"})
      EXPECT_FALSE(fs::exists(folder / name)) << name << " was written on the caller's thread";
  }
  lookbook::Lookbook::resetForTesting();
  ASSERT_EQ(lookbook::Lookbook::Looks().size(), 1u);
  EXPECT_EQ(lookbook::Lookbook::Looks()[0].mode, "DressUpDashMode");
  EXPECT_EQ(engine::Preferences(folder / "prefs.json").getInt("ReduceMotion"), 1);
  EXPECT_EQ(coinsIn(savePath()), 7);
}

}  // namespace
}  // namespace progress_test
