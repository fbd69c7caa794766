// The progress record, its save file and its digest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/sha256.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

using nlohmann::ordered_json;
using ::testing::MatchesRegex;

// The fresh file, member for member and in order; the digest is checked apart.
const char* const kCreationFile = R"({
  "RemoveAds": false, "LevelsUnlocked": 1, "EventsUnlocked": 0, "SelectedAvatar": 0,
  "OpponentIndex": 0, "Selectedvape": 0, "ProfileName": "Player", "OpponentName": "",
  "ProfileCreated": false, "isSound": true, "isMusic": true, "isVibration": true,
  "isRightControls": true, "Coins": 0, "Players": [],
  "vapeSelectionProps": {"vapeLocked": []},
  "casualProps": {"dressLocked": [], "hairLocked": [], "eyeBrowLocked": [], "eyeLocked": [],
    "lipsTickLocked": [], "earRingLocked": [], "necklaceLocked": [], "bangelsLocked": [],
    "bagLocked": [], "mehndiLock": [], "shoesLocked": [], "BGLocked": []},
  "dressUpProps": {"dressLocked": [], "hairLocked": [], "eyeBrowLocked": [], "eyeLocked": [],
    "lipsTickLocked": [], "earRingLocked": [], "necklaceLocked": [], "bangelsLocked": [],
    "bagLocked": [], "mehndiLock": [], "shoesLocked": [], "BGLocked": []},
  "fashionDivaProps": {"dressLocked": [], "hairLocked": [], "eyeBrowLocked": [], "eyeLocked": [],
    "lipsTickLocked": [], "earRingLocked": [], "necklaceLocked": [], "bangelsLocked": [],
    "bagLocked": [], "shoesLocked": [], "BGLocked": []},
  "fashionSagaProps": {"dressLocked": [], "hairLocked": [], "eyeBrowLocked": [], "eyeLocked": [],
    "lipsTickLocked": [], "earRingLocked": [], "necklaceLocked": [], "bangelsLocked": [],
    "bagLocked": [], "blushLock": [], "shoesLocked": [], "BGLocked": []},
  "hashOfSaveData": ""
})";

using SaveFileTest = ProgressTest;

// With no file in the folder, loading creates one from the creation values and writes it at once.
TEST_F(SaveFileTest, FirstStartWritesTheCreationValuesWithTheirDigest) {
  Tov_SaveLoad::LoadProgress();

  EXPECT_TRUE(engine::logContains("New Game Creation Successful --> " + savePath().string()));
  const std::string bytes = saveBytes();
  ASSERT_FALSE(bytes.empty());
  // The file must start directly with the brace, without a UTF-8 byte order mark.
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
  EXPECT_THAT(bytes, ::testing::HasSubstr("{\n  \"RemoveAds\": false,\n  \"LevelsUnlocked\": 1,"));

  ordered_json file = ordered_json::parse(bytes);
  const std::string digest = file["hashOfSaveData"].get<std::string>();
  EXPECT_THAT(digest, MatchesRegex("[0-9a-f]{64}"));
  // The digest is computed while its own member is empty, so that member is emptied here before
  // the text is compared and hashed again.
  file["hashOfSaveData"] = "";
  // ordered_json compares members in order, so this pins the order of every record.
  EXPECT_EQ(file, ordered_json::parse(kCreationFile));
  // The fresh record is its own digest copy: the digest is over exactly that text.
  EXPECT_EQ(digest, engine::sha256Hex(file.dump(2)));
  // The digest is stored in the record in memory too, not only in the file.
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, digest);
}

TEST_F(SaveFileTest, HashGeneratorIsLowerCaseSha256OfTheUtf8Bytes) {
  EXPECT_EQ(Tov_SaveLoad::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The two escapes are the UTF-8 bytes of one accented letter, so three bytes are hashed for two
  // characters.
  EXPECT_EQ(Tov_SaveLoad::HashGenerator("h\xC3\xA9"), engine::sha256Hex("h\xC3\xA9"));
}

// The record mixes a number, non-ASCII text, a lock list and a player, so that any of them written
// differently the second time would show.
TEST_F(SaveFileTest, SavingTwiceWithoutChangeWritesIdenticalFiles) {
  SaveData& s = SaveData::Instance();
  s.Coins = 420;
  s.ProfileName = "Zo\xC3\xAB";
  s.casualProps->dressLocked = {true, false, true};
  s.Players->push_back(PlayerProps{"p", 1, 2, 3, false});
  Tov_SaveLoad::SaveProgress();
  const std::string first = saveBytes();
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(saveBytes(), first);

  // Our own file read back and saved again is the same file too.
  resetRecords();
  // The loaded record must give the same bytes again, digest included, so neither reading nor
  // writing may reorder, drop or round anything.
  Tov_SaveLoad::LoadProgress();
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(saveBytes(), first);
}

// One change to the record, and whether the digest must differ after it.
struct DigestCase {
  const char* change;
  std::function<void(SaveData&)> apply;
  bool changesDigest;
};

// The six members that leave the digest alone are the ones the full constructor, tested below,
// does not take and keeps at their creation values. Moving a member between the two groups changes
// the digest of existing progress.
TEST_F(SaveFileTest, DigestCoversProgressButNotTheProfile) {
  const DigestCase cases[] = {
      {"ProfileName", [](SaveData& s) { s.ProfileName = "Ava"; }, false},
      {"SelectedAvatar", [](SaveData& s) { s.SelectedAvatar = 3; }, false},
      {"OpponentIndex", [](SaveData& s) { s.OpponentIndex = 5; }, false},
      {"OpponentName", [](SaveData& s) { s.OpponentName = "Rival"; }, false},
      {"ProfileCreated", [](SaveData& s) { s.ProfileCreated = true; }, false},
      {"Selectedvape", [](SaveData& s) { s.Selectedvape = 2; }, false},
      {"Coins", [](SaveData& s) { s.Coins += 1; }, true},
      {"LevelsUnlocked", [](SaveData& s) { s.LevelsUnlocked += 1; }, true},
      {"isMusic", [](SaveData& s) { s.isMusic = false; }, true},
      {"RemoveAds", [](SaveData& s) { s.RemoveAds = true; }, true},
      {"an unlocked dress", [](SaveData& s) { s.casualProps->dressLocked[1] = false; }, true},
      {"a new Diva entry", [](SaveData& s) { s.fashionDivaProps->BGLocked.push_back(true); }, true},
      {"a Saga blush entry", [](SaveData& s) { s.fashionSagaProps->blushLock[0] = false; }, true},
      {"a player", [](SaveData& s) { s.Players->push_back(PlayerProps{}); }, true},
  };
  for (const DigestCase& c : cases) {
    SCOPED_TRACE(c.change);
    // Each case starts from a new record, so the changes do not add up from one case to the next.
    resetRecords();
    SaveData& s = SaveData::Instance();
    // The lists are filled before the first save because some cases write to dressLocked[1] and
    // blushLock[0], which do not exist in a fresh record.
    s.casualProps->dressLocked = {true, true};
    s.fashionSagaProps->blushLock = {true};
    Tov_SaveLoad::SaveProgress();
    // A copy, not a reference: the next save replaces the digest in this same record.
    const std::string before = s.hashOfSaveData;
    c.apply(s);
    Tov_SaveLoad::SaveProgress();
    // Both sides are booleans, so the one check covers the changes that must alter the digest and
    // those that must not.
    EXPECT_EQ(s.hashOfSaveData != before, c.changesDigest);
    EXPECT_EQ(ordered_json::parse(saveBytes())["hashOfSaveData"], s.hashOfSaveData);
  }
}

// The copy points to the same lists as the live record, so a change made to a list through one is
// seen through the other. Plain members are copied or, for the profile, start at their creation
// values.
TEST_F(SaveFileTest, FullConstructorSharesListsAndKeepsProfileAtCreationValues) {
  SaveData& live = SaveData::Instance();
  live.ProfileName = "Ava";
  live.casualProps->hairLocked = {true};
  SaveData copy(true, 4, 5, 600, false, false, false, false, live.Players, live.vapeSelectionProps,
                live.casualProps, live.dressUpProps, live.fashionDivaProps, live.fashionSagaProps);
  EXPECT_EQ(copy.casualProps.get(), live.casualProps.get());
  EXPECT_EQ(copy.Players.get(), live.Players.get());
  EXPECT_EQ(copy.fashionSagaProps.get(), live.fashionSagaProps.get());
  EXPECT_EQ(copy.ProfileName, "Player");
  EXPECT_EQ(copy.Coins, 600);
  EXPECT_EQ(copy.LevelsUnlocked, 4);
  EXPECT_FALSE(copy.isRightControls);

  // Missing arguments become fresh empty records, never null members.
  SaveData bare(false, 1, 0, 0, true, true, true, true, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr);
  ASSERT_NE(bare.casualProps, nullptr);
  // The arguments given are the creation values, so the result must match a default record member
  // for member. Comparing as ordered JSON also covers the contents of the nested records.
  EXPECT_EQ(ordered_json(engine::toJson(bare)), ordered_json(engine::toJson(SaveData())));
}

// A digest that no longer fits the contents does not make the file unusable. The edited coins are
// loaded, the digest is taken from the file as it stands, and a single line reports an ordinary
// load.
TEST_F(SaveFileTest, HandEditedCoinsLoadWithTheOldDigestKept) {
  Tov_SaveLoad::SaveProgress();
  ordered_json file = ordered_json::parse(saveBytes());
  const std::string oldDigest = file["hashOfSaveData"];
  file["Coins"] = 99999;
  ASSERT_TRUE(engine::writeWholeText(savePath(), file.dump(2)));

  // Clears memory as a new run would, so the 99999 below can only have come from the file.
  resetRecords();
  engine::clearRecentLogLines();
  Tov_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 99999);
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, oldDigest);
  EXPECT_TRUE(engine::logContains("Game Load Successful --> " + savePath().string()));
  EXPECT_EQ(engine::recentLogLines().size(), 1u);
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SaveFileTest, MissingMembersKeepTheirValuesAndTheNextSaveWritesAll21) {
  // An older file: no fashionSagaProps, a sub-record and a player missing members.
  ASSERT_TRUE(engine::writeWholeText(savePath(), R"({
    "Coins": 75, "ProfileName": "Mia", "UnknownMember": [1, 2],
    "Players": [{"playerName": "Old", "playerHealth": 9}],
    "casualProps": {"dressLocked": [false, true]}
  })"));
  SaveData::Instance().fashionSagaProps->dressLocked = {true};  // what memory held before the load
  Tov_SaveLoad::LoadProgress();

  SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.Coins, 75);
  EXPECT_EQ(s.ProfileName, "Mia");
  // The file does not mention this member, so it stays at the creation value 1.
  EXPECT_EQ(s.LevelsUnlocked, 1);
  EXPECT_EQ(s.casualProps->dressLocked, (std::vector<bool>{false, true}));
  EXPECT_TRUE(s.casualProps->hairLocked.empty());
  // Loading writes into the existing record instead of replacing it, so a sub-record absent from
  // the file keeps what memory held.
  EXPECT_EQ(s.fashionSagaProps->dressLocked, (std::vector<bool>{true}));
  ASSERT_EQ(s.Players->size(), 1u);
  EXPECT_EQ((*s.Players)[0].playerHealth, 9);
  // A player from the file starts from the defaults of a new entry, and the members it lacks keep
  // them; isLocked is true by default.
  EXPECT_TRUE((*s.Players)[0].isLocked);
  // Missing and unknown members are no damage, unlike members of the wrong type, which send the
  // file aside.
  EXPECT_TRUE(asideFiles().empty());

  Tov_SaveLoad::SaveProgress();
  const ordered_json file = ordered_json::parse(saveBytes());
  EXPECT_EQ(file.size(), 21u);
  EXPECT_EQ(file["fashionSagaProps"].size(), 12u);
  // Only members the record knows are written, so an unknown one is gone after the first save.
  EXPECT_FALSE(file.contains("UnknownMember"));
  EXPECT_EQ(file["Players"][0].size(), 5u);
}

TEST_F(SaveFileTest, SurplusLockEntriesSurviveLoadAndSave) {
  std::vector<bool> long20(20, true);
  // A single false among the true entries shows that the positions are kept, not just the length.
  long20[17] = false;
  SaveData::Instance().dressUpProps->necklaceLocked = long20;
  Tov_SaveLoad::SaveProgress();
  resetRecords();
  Tov_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().dressUpProps->necklaceLocked, long20);
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(ordered_json::parse(saveBytes())["dressUpProps"]["necklaceLocked"].size(), 20u);
}

// The first call reads the file; the second must not, or it would overwrite progress made since
// then.
TEST_F(SaveFileTest, ProgressIsLoadedOncePerProcess) {
  SaveData::Instance().Coins = 5;
  Tov_SaveLoad::SaveProgress();
  resetRecords();

  GameManager::LoadProgressOnce();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveData::Instance().Coins, 5);

  ordered_json file = ordered_json::parse(saveBytes());
  // A different balance on disk makes a second read visible: the record would change from 5 to
  // 500.
  file["Coins"] = 500;
  ASSERT_TRUE(engine::writeWholeText(savePath(), file.dump(2)));
  GameManager::LoadProgressOnce();
  EXPECT_EQ(SaveData::Instance().Coins, 5);
  EXPECT_EQ(logLinesContaining("Game Load Successful"), 1);
}

TEST_F(SaveFileTest, AFileRemovedWhileRunningIsRecreatedByTheNextSave) {
  Tov_SaveLoad::LoadProgress();
  SaveData::Instance().Coins = 7;
  // The save must not depend on a file being there to replace.
  fs::remove(savePath());
  Tov_SaveLoad::SaveProgress();
  EXPECT_EQ(ordered_json::parse(saveBytes())["Coins"], 7);
}

// The record in memory survives the deletion, so a later save would write the same progress again.
TEST_F(SaveFileTest, DeleteProgressRemovesOnlyTheFile) {
  SaveData::Instance().Coins = 3;
  Tov_SaveLoad::SaveProgress();
  Tov_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_EQ(SaveData::Instance().Coins, 3);
  engine::clearRecentLogLines();
  Tov_SaveLoad::DeleteProgress();  // nothing there: nothing happens
  EXPECT_TRUE(engine::recentLogLines().empty());
}

TEST_F(SaveFileTest, ThePathIsFormedOnceOnFirstUse) {
  // This call fixes the path while the fixture's folder is in force. The change of folder below
  // comes too late to affect it until Tov_SaveLoad is reset.
  EXPECT_EQ(Tov_SaveLoad::SavePath(), savePath());
  engine::testkit::TempFolder other;
  engine::setDataDir(other.path());
  Tov_SaveLoad::SaveProgress();
  EXPECT_TRUE(fs::exists(savePath()));
  EXPECT_FALSE(fs::exists(other / "SavedGame.json"));
}

}  // namespace
}  // namespace progress_test

namespace progress_test {
namespace {

// The headless demo passes a relative data folder: the save must land in it,
// not in DIR/DIR, and read back as good in the next run.
TEST_F(SaveFileTest, ARelativeDataFolderKeepsItsSave) {
  const fs::path before = fs::current_path();
  // The relative name has to be resolved against this folder at the moment it is set, so the
  // working folder is moved here first.
  fs::current_path(folder.path());
  engine::setDataDir("rel");
  fs::current_path(before);  // a later change of folder must not matter either
  Tov_SaveLoad::LoadProgress();
  SaveData::Instance().Coins = 77;
  Tov_SaveLoad::SaveProgress();

  // The reset also forgets the save path, so the load below forms it anew from the data folder, as
  // a second run does.
  resetRecords();
  engine::clearRecentLogLines();
  Tov_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 77);
  // The log line must show the full path under the temporary folder, which proves that the
  // relative name was resolved.
  EXPECT_TRUE(engine::logContains("Game Load Successful --> " + (folder / "rel" / "SavedGame.json").string()));
  // This folder would appear if the relative name were applied a second time to a path that
  // already holds it.
  EXPECT_FALSE(fs::exists(folder / "rel" / "rel"));
  EXPECT_EQ(logLinesContaining("cannot be used"), 0);
}

}  // namespace
}  // namespace progress_test
