// Save files the game cannot use are kept aside, never overwritten; failed
// writes leave the old file and keep the game going.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <string>

#include "progress_fixture.h"

namespace progress_test {
namespace {

using nlohmann::ordered_json;

struct BadFile {
  std::string name;
  std::string bytes;
};

// Fills the process-wide record to get realistic text and leaves it filled, so a caller must reset
// the records before it loads anything.
std::string aGoodFile() {
  SaveData::resetForTesting();
  SaveData::Instance().Coins = 1234;
  SaveData::Instance().casualProps->dressLocked = {true, true, false};
  return engine::toPrettyJson(SaveData::Instance());
}

std::vector<BadFile> unreadableFiles() {
  const std::string good = aGoodFile();
  std::string binary;
  // 37 is odd, so its multiples modulo 256 reach every byte value, each twice in 512 steps. The
  // text starts 0, 37, 74, so even the first byte is not JSON.
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) & 0xff);
  // The brackets balance, so this is well-formed JSON and only its depth makes it unusable.
  std::string nested = "{\"Players\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The value alone is as long as the largest allowed file, so the key and quotes around it push
  // the whole past the limit.
  std::string large =
      "{\"ProfileName\": \"" + std::string(Tov_SaveLoad::kMaxFileBytes, 'a') + "\"}";
  // Some of these do not parse, some parse to something other than an object, and some break a
  // limit. In the invalid UTF-8 case, 0xC3 announces a second byte but a quote follows.
  return {
      {"empty", ""},
      {"only spaces", "  \n "},
      {"cut after one byte", good.substr(0, 1)},
      {"cut inside a key", good.substr(0, 10)},
      {"cut mid-way", good.substr(0, good.size() / 2)},
      {"cut before the last brace", good.substr(0, good.size() - 1)},
      {"binary", binary},
      {"an array", "[1, 2, 3]"},
      {"a number", "42"},
      {"null", "null"},
      {"deeply nested", nested},
      {"invalid UTF-8", "{\"ProfileName\": \"Zo\xC3\"}"},
      {"a lone continuation byte", "{\"OpponentName\": \"\x80\x80\"}"},
      {"very large", large},
      {"a number past a double's range", R"({"Coins": 1e999})"},
  };
}

using BadSaveFileTest = ProgressTest;

TEST_F(BadSaveFileTest, UnreadableFilesAreKeptAsideAndTheGameStartsFresh) {
  for (const BadFile& bad : unreadableFiles()) {
    SCOPED_TRACE(bad.name);
    // This clears the backup as well as the set-aside files; a backup left by the previous case
    // would be loaded instead of a fresh start.
    for (const fs::path& old : filesStartingWith("SavedGame")) fs::remove(old);
    // Also drops the 1234 coins left by building the cases, so the later check for 0 shows a
    // really fresh record.
    resetRecords();
    engine::clearRecentLogLines();
    ASSERT_TRUE(engine::writeWholeText(savePath(), bad.bytes));

    Tov_SaveLoad::LoadProgress();

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::testkit::bytesOnDisk(aside[0]), bad.bytes);
    EXPECT_EQ(logLinesContaining("cannot be used"), 1);
    EXPECT_EQ(logLinesContaining("kept as " + aside[0].string()), 1);
    EXPECT_TRUE(engine::logContains("New Game Creation Successful --> " + savePath().string()));
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    // The game goes on with a good file in place, and later saves leave the bad one alone.
    EXPECT_EQ(ordered_json::parse(saveBytes()).size(), 21u);
    SaveData::Instance().Coins = 9;
    Tov_SaveLoad::SaveProgress();
    EXPECT_EQ(engine::testkit::bytesOnDisk(aside[0]), bad.bytes);
    EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 9);
  }
}

TEST_F(BadSaveFileTest, MembersOfTheWrongTypeKeepTheirValuesAndTheFileIsKeptAside) {
  // Each bad member fails in its own way: text for a number, a number for a switch, a fraction, or
  // 4294967296, which is 2 to the 32nd and too large for an int. OpponentIndex 2.0 is whole and is
  // accepted as 2.
  const std::string bytes = R"({
    "Coins": "100", "LevelsUnlocked": 7, "isSound": 1, "ProfileName": "Zed",
    "EventsUnlocked": 2.5, "SelectedAvatar": 4294967296, "OpponentIndex": 2.0,
    "casualProps": {"dressLocked": [true, "no"], "hairLocked": [false]},
    "dressUpProps": "none"
  })";
  ASSERT_TRUE(engine::writeWholeText(savePath(), bytes));
  Tov_SaveLoad::LoadProgress();

  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.LevelsUnlocked, 7);
  EXPECT_EQ(s.ProfileName, "Zed");
  EXPECT_EQ(s.OpponentIndex, 2);
  EXPECT_EQ(s.casualProps->hairLocked, std::vector<bool>{false});
  EXPECT_EQ(s.Coins, 0);
  EXPECT_TRUE(s.isSound);
  EXPECT_EQ(s.EventsUnlocked, 0);
  EXPECT_EQ(s.SelectedAvatar, 0);
  // One bad element costs the whole list: the leading true is not kept, while hairLocked beside it
  // is read normally.
  EXPECT_TRUE(s.casualProps->dressLocked.empty());
  // The space after each path is part of the message, so a path matches only as a whole and not as
  // the start of a longer one.
  for (const char* member : {"/Coins ", "/isSound ", "/EventsUnlocked ", "/SelectedAvatar ",
                             "/casualProps/dressLocked/1 ", "/dressUpProps "}) {
    EXPECT_EQ(logLinesContaining(std::string("member ") + member + "has the wrong type"), 1)
        << member;
  }

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(engine::testkit::bytesOnDisk(aside[0]), bytes);
  // What could be read is saved in the file's place.
  const ordered_json file = ordered_json::parse(saveBytes());
  EXPECT_EQ(file["LevelsUnlocked"], 7);
  EXPECT_EQ(file["Coins"], 0);
}

// A file of millions of bad members names the first few and counts the rest.
TEST_F(BadSaveFileTest, ManyBadMembersAreSummedUpInsteadOfFloodingTheLog) {
  // The loop stops early enough that, with the closing two characters, the file stays below the
  // size limit and is parsed rather than refused for its length.
  std::string bytes = "{\"Players\":[1";
  while (bytes.size() < Tov_SaveLoad::kMaxFileBytes - 4) bytes += ",1";
  bytes += "]}";
  // The opening text with its first 1 is 13 characters, each further element adds 2 and the
  // closing adds 2. With two elements the file has 17 bytes, and (17 - 13) / 2 gives 2.
  const std::size_t elements = (bytes.size() - 13) / 2;
  ASSERT_TRUE(engine::writeWholeText(savePath(), bytes));
  engine::clearRecentLogLines();
  Tov_SaveLoad::LoadProgress();

  // The first 8 bad members get a line each, and a single line counts the remaining ones.
  EXPECT_EQ(logLinesContaining("has the wrong type"), 8);
  EXPECT_EQ(logLinesContaining(std::to_string(elements - 8) + " more member(s) of the wrong type"), 1);
  EXPECT_LT(engine::recentLogLines().size(), 20u);
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(engine::testkit::bytesOnDisk(asideFiles()[0]), bytes);
}

TEST_F(BadSaveFileTest, EveryBadFileIsKeptEvenWithinTheSameSecond) {
  for (const char* bytes : {"first{", "second{", "third{"}) {
    ASSERT_TRUE(engine::writeWholeText(savePath(), bytes));
    Tov_SaveLoad::LoadProgress();
  }
  std::vector<std::string> kept;
  for (const fs::path& p : asideFiles()) kept.push_back(engine::testkit::bytesOnDisk(p));
  // Compared by content in any order, since the names need not sort in the order the files
  // arrived. A name used twice would lose one of the three.
  EXPECT_THAT(kept, ::testing::UnorderedElementsAre("first{", "second{", "third{"));
}

// Lowers the largest file this process may write, as a full disk would; root
// ignores folder permissions, so this is the failure every user can provoke.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the game can handle, so it must be set before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    // Only the soft limit changes; the hard one stays, so the destructor can raise it again
    // without special rights.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal handler returns, so no write can meet the low limit
    // with the default action in force.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit when it is destroyed, while the original is still meant to hold
  // it down.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(BadSaveFileTest, AFailedWriteLeavesTheOldFileAndKeepsTheRecordInMemory) {
  SaveData::Instance().Coins = 1;
  Tov_SaveLoad::SaveProgress();
  const std::string before = saveBytes();

  SaveData::Instance().Coins = 2;
  {
    // 64 bytes are too few for a save file, so the write fails partway. The limit ends with this
    // block, before the checks and the next save.
    FileSizeLimit full(64);
    Tov_SaveLoad::SaveProgress();
  }
  EXPECT_EQ(logLinesContaining("Progress could not be saved"), 1);
  EXPECT_EQ(saveBytes(), before);
  EXPECT_EQ(SaveData::Instance().Coins, 2);
  EXPECT_TRUE(filesStartingWith("SavedGame.json.tmp").empty());

  Tov_SaveLoad::SaveProgress();  // room again: the record in memory reaches the disk
  EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 2);
}

}  // namespace
}  // namespace progress_test
