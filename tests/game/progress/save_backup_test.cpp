// Each save keeps the previous good file as "SavedGame.json.bak"; a main file
// the game cannot use gives way to that backup instead of a fresh start.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
  std::optional<std::string> mainBytes;    // nullopt: no main file
  std::optional<std::string> backupBytes;  // nullopt: the good backup
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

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
      // Parses, but a member cannot be read: the backup is the last whole save.
      {"main with a balance past the integer range", replaced(good, "\"Coins\": 1234", "\"Coins\": 1e30"),
       std::nullopt},
      {"main with a text where a number belongs", replaced(good, "\"LevelsUnlocked\": 1", "\"LevelsUnlocked\": \"1\""),
       std::nullopt},
      {"main missing", std::nullopt, std::nullopt},
      {"main missing, backup cut", std::nullopt, good.substr(0, 40)},
  };

  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& old : filesStartingWith("SavedGame")) fs::remove(old);
    resetRecords();
    engine::clearRecentLogLines();
    const std::string backup = c.backupBytes.value_or(good);
    if (c.mainBytes) { ASSERT_TRUE(engine::writeWholeText(savePath(), *c.mainBytes)); }
    ASSERT_TRUE(engine::writeWholeText(backupPath(), backup));

    Tov_SaveLoad::LoadProgress();

    ASSERT_EQ(asideFiles().size(), c.mainBytes ? 1u : 0u);
    if (c.mainBytes) { EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), *c.mainBytes); }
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
    if (c.mainBytes) { EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), *c.mainBytes); }
    if (!backupGood) {
      EXPECT_EQ(engine::testkit::bytesOnDisk(backupAsideFiles()[0]), backup);
    }
  }
}

// A negative balance is read as 0, the rest of the file as it is (newer than
// the backup, so it stays in play); the file that held it is kept aside.
TEST_F(SaveBackupTest, ANegativeBalanceIsReadAsZeroAndItsFileIsKeptAside) {
  struct Case {
    std::string name;
    std::optional<std::string> mainBytes, backupBytes;  // nullopt: no such file
    int levels;                                         // LevelsUnlocked of the file that is loaded
    bool mainAside, backupAside;
  };
  const std::vector<Case> cases = {
      {"main negative", R"({"Coins": -5, "LevelsUnlocked": 9})", std::nullopt, 9, true, false},
      {"main at the lowest balance, good backup", R"({"Coins": -2147483648, "LevelsUnlocked": 9})",
       R"({"Coins": 50, "LevelsUnlocked": 3})", 9, true, false},
      {"main missing, backup negative", std::nullopt, R"({"Coins": -1, "LevelsUnlocked": 3})", 3, false, true},
      {"main negative with a member of the wrong type, backup cut", R"({"Coins": -7, "LevelsUnlocked": 9, "isSound": 1})",
       "{", 9, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& old : filesStartingWith("SavedGame")) fs::remove(old);
    resetRecords();
    engine::clearRecentLogLines();
    if (c.mainBytes) { ASSERT_TRUE(engine::writeWholeText(savePath(), *c.mainBytes)); }
    if (c.backupBytes) { ASSERT_TRUE(engine::writeWholeText(backupPath(), *c.backupBytes)); }
    SaveData peek;
    if (Tov_SaveLoad::ReadStoredCopy(peek)) { EXPECT_EQ(peek.Coins, 0); }

    Tov_SaveLoad::LoadProgress();

    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, c.levels);
    EXPECT_EQ(logLinesContaining("holds a negative balance"), 1);
    ASSERT_EQ(asideFiles().size(), c.mainAside ? 1u : 0u);
    if (c.mainAside) { EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), *c.mainBytes); }
    ASSERT_EQ(backupAsideFiles().size(), c.backupAside ? 1u : 0u);
    if (c.backupAside) { EXPECT_EQ(engine::testkit::bytesOnDisk(backupAsideFiles()[0]), *c.backupBytes); }
    if (c.backupBytes && !c.backupAside) { EXPECT_EQ(backupBytes(), *c.backupBytes); }
    const ordered_json main = ordered_json::parse(saveBytes());
    EXPECT_EQ(main["Coins"], 0);
    EXPECT_EQ(main["LevelsUnlocked"], c.levels);
  }
}

// Killed saves leave temporary files; a kill between a save's two steps
// leaves the main file and the backup as one file under two names. The next
// run leaves neither kind of leftover, and touches no other file.
TEST_F(SaveBackupTest, NoTemporaryFileOfASaveOutlivesTheNextRun) {
  const std::string own = std::to_string(getpid()), live = std::to_string(getppid());
  const std::string gone = "4194304";  // past the kernel's largest pid
  const std::vector<std::string> swept = {"SavedGame.json.tmp-" + own + "-9", "SavedGame.json.bak.tmp-" + gone + "-1"};
  const std::vector<std::string> kept = {"SavedGame.json.tmp-" + live + "-1", "prefs.json.tmp-" + gone + "-1",
                                         "SavedGame.json.bak.tmp-x", "SavedGame.json.corrupt-5"};
  for (const std::string& name : swept) ASSERT_TRUE(engine::writeWholeText(folder / name, "x"));
  for (const std::string& name : kept) ASSERT_TRUE(engine::writeWholeText(folder / name, "x"));
  saveWithCoins(1);  // no backup yet
  fs::create_hard_link(savePath(), backupPath());
  const std::string first = saveBytes();
  resetRecords();

  Tov_SaveLoad::LoadProgress();
  saveWithCoins(2);

  EXPECT_EQ(logLinesContaining("Removed 2 temporary file(s) beside the save file " + savePath().string()), 1);
  for (const std::string& name : swept) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_EQ(filesStartingWith("SavedGame.json.bak.tmp-").size(), 1u);  // only the one of no save
  EXPECT_EQ(filesStartingWith("SavedGame.json.tmp-").size(), 1u);      // only the live process's
  EXPECT_EQ(backupBytes(), first);
  EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 2);
}

}  // namespace
}  // namespace progress_test
