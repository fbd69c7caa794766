// Each save keeps the previous good file as "SavedGame.json.bak"; a main file
// the game cannot use gives way to that backup instead of a fresh start.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "progress_fixture.h"

namespace progress_test {
namespace {

using nlohmann::ordered_json;

class SaveBackupTest : public ProgressTest {
 protected:
  fs::path backupPath() const { return folder / "SavedGame.json.bak"; }
  std::string backupBytes() const { return engine::testkit::bytesOnDisk(backupPath()); }
  std::vector<fs::path> backupAsideFiles() const {
    return filesStartingWith("SavedGame.json.bak.corrupt-");
  }

  void saveWithCoins(int coins) {
    SaveData::Instance().Coins = coins;
    Tov_SaveLoad::SaveProgress();
  }
};

TEST_F(SaveBackupTest, EachSaveKeepsThePreviousGoodFileAsTheBackup) {
  Tov_SaveLoad::LoadProgress();  // a new game: nothing before it to keep
  EXPECT_FALSE(fs::exists(backupPath()));

  saveWithCoins(1);
  const std::string first = saveBytes();
  saveWithCoins(2);
  EXPECT_EQ(backupBytes(), first);
  const std::string second = saveBytes();
  // The backup may start as the old main file under a second name: replacing
  // the main file must leave it as it was.
  ASSERT_TRUE(engine::writeWholeText(savePath(), second));
  EXPECT_EQ(backupBytes(), first);
  saveWithCoins(3);
  EXPECT_EQ(backupBytes(), second);

  // In the next run, the file loaded whole is the one the first save keeps.
  const std::string third = saveBytes();
  resetRecords();
  Tov_SaveLoad::LoadProgress();
  saveWithCoins(4);
  EXPECT_EQ(backupBytes(), third);
  EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 4);
  EXPECT_TRUE(filesStartingWith("SavedGame.json.bak.tmp").empty());

  Tov_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_FALSE(fs::exists(backupPath()));
}

// A contest mode saves at every start; with nothing changed the files stay as
// they are (no new inode from a rename), unless the main file no longer holds
// what was saved.
TEST_F(SaveBackupTest, ASaveWithNothingChangedWritesNothing) {
  auto inode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  Tov_SaveLoad::LoadProgress();
  saveWithCoins(1);
  Tov_SaveLoad::SaveProgress();  // no backup yet: this one is written, and keeps the first as the backup
  const std::string saved = saveBytes();
  const ino_t mainFile = inode(savePath()), backup = inode(backupPath());
  ASSERT_NE(backup, ino_t{0});
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(inode(savePath()), mainFile);
  EXPECT_EQ(inode(backupPath()), backup);

  fs::remove(savePath());
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(saveBytes(), saved);
  ASSERT_TRUE(engine::writeWholeText(savePath(), "{}"));
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(saveBytes(), saved);
  // What was put there outside the game never becomes the backup.
  EXPECT_EQ(backupBytes(), saved);
  saveWithCoins(2);
  EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 2);
}

struct Damage {
  std::string name;
  std::string mainBytes;
  std::optional<std::string> backupBytes;  // nullopt: the good backup
};

TEST_F(SaveBackupTest, AnUnusableMainFileGivesWayToAGoodBackupAndNothingIsLost) {
  SaveData::Instance().Coins = 1234;
  SaveData::Instance().casualProps->dressLocked = {true, false};
  const std::string good = engine::toPrettyJson(SaveData::Instance());
  const std::vector<Damage> cases = {
      {"main cut mid-way", good.substr(0, good.size() / 2), std::nullopt},
      {"main empty", "", std::nullopt},
      {"main not JSON", "\x01\x02 not json", std::nullopt},
      {"main an array", "[1, 2]", std::nullopt},
      {"both cut", good.substr(0, 40), good.substr(0, good.size() - 1)},
      {"backup not an object", "{", "\"text\""},
      {"backup with a member of the wrong type", "", R"({"Coins": "1234"})"},
  };

  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& old : filesStartingWith("SavedGame")) fs::remove(old);
    resetRecords();
    engine::clearRecentLogLines();
    const std::string backup = c.backupBytes.value_or(good);
    ASSERT_TRUE(engine::writeWholeText(savePath(), c.mainBytes));
    ASSERT_TRUE(engine::writeWholeText(backupPath(), backup));

    Tov_SaveLoad::LoadProgress();

    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), c.mainBytes);
    const bool backupGood = !c.backupBytes;
    EXPECT_EQ(logLinesContaining("Loaded the backup " + backupPath().string()), backupGood ? 1 : 0);
    EXPECT_EQ(logLinesContaining("New Game Creation Successful"), backupGood ? 0 : 1);
    EXPECT_EQ(SaveData::Instance().Coins, backupGood ? 1234 : 0);
    EXPECT_EQ(SaveData::Instance().casualProps->dressLocked.size(), backupGood ? 2u : 0u);
    // The main file holds what was loaded again, whole.
    const ordered_json main = ordered_json::parse(saveBytes());
    EXPECT_EQ(main.size(), 21u);
    EXPECT_EQ(main["Coins"], backupGood ? 1234 : 0);
    if (backupGood) {
      EXPECT_EQ(backupBytes(), good);
      EXPECT_TRUE(backupAsideFiles().empty());
    } else {
      ASSERT_EQ(backupAsideFiles().size(), 1u);
      EXPECT_EQ(engine::testkit::bytesOnDisk(backupAsideFiles()[0]), backup);
    }
    // Later saves rotate the good files and leave the set-aside ones alone.
    saveWithCoins(7);
    saveWithCoins(8);
    EXPECT_EQ(ordered_json::parse(backupBytes())["Coins"], 7);
    EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), c.mainBytes);
    if (!backupGood) {
      EXPECT_EQ(engine::testkit::bytesOnDisk(backupAsideFiles()[0]), backup);
    }
  }
}

}  // namespace
}  // namespace progress_test
