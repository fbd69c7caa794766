#include "platform/services/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/services/storage.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testkit::bytesOnDisk;
using testkit::TempFolder;

std::vector<std::filesystem::path> corruptCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

TEST(PrefsTest, SavedValuesReachTheNextInstance) {
  TempFolder tmp;
  const auto file = tmp / "prefs.json";
  {
    Preferences prefs(file);
    EXPECT_TRUE(prefs.lastError().empty()) << "a missing file is a normal first run";
    prefs.setInt("musicVolume", 80);
    prefs.setInt("lowest", INT_MIN);
    prefs.setInt("highest", INT_MAX);
    prefs.setInt("dropped", 1);
    prefs.setInt("musicVolume", 65);  // overwrite
    prefs.deleteKey("dropped");
    prefs.deleteKey("neverSet");
    ASSERT_TRUE(prefs.save()) << prefs.lastError();
  }
  Preferences reloaded(file);
  EXPECT_TRUE(reloaded.lastError().empty()) << reloaded.lastError();
  EXPECT_EQ(reloaded.getInt("musicVolume"), 65);
  EXPECT_EQ(reloaded.getInt("lowest"), INT_MIN);
  EXPECT_EQ(reloaded.getInt("highest"), INT_MAX);
  EXPECT_FALSE(reloaded.hasKey("dropped"));
  EXPECT_EQ(reloaded.getInt("dropped", -7), -7);
  EXPECT_EQ(reloaded.getInt("neverSet"), 0);
}

TEST(PrefsTest, UnsavedChangesStayOffDisk) {
  TempFolder tmp;
  const auto file = tmp / "prefs.json";
  {
    Preferences prefs(file);
    prefs.setInt("tutorialSeen", 1);
    ASSERT_TRUE(prefs.save());
    prefs.setInt("tutorialSeen", 2);
    prefs.setInt("sfxVolume", 10);
  }
  Preferences reloaded(file);
  EXPECT_EQ(reloaded.getInt("tutorialSeen"), 1);
  EXPECT_FALSE(reloaded.hasKey("sfxVolume"));
}

TEST(PrefsTest, CorruptFileIsMovedAsideAndLoadingStartsEmpty) {
  const std::vector<std::string> corruptContents = {
      "{\"musicVolume\": 8",  // cut off mid-write by an older version
      "[1, 2, 3]",
      "",
      std::string("\0\0\0\0", 4),
      "{\"a\": 1e999}",  // past a double's range: the parser throws out_of_range
      "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
      // Valid, but no settings file is this large: not read, and kept.
      "{\"musicVolume\": 1, \"pad\": \"" + std::string(Preferences::kMaxFileBytes, ' ') + "\"}",
  };
  for (const std::string& bytes : corruptContents) {
    SCOPED_TRACE(bytes.substr(0, 40));
    TempFolder tmp;
    const auto file = tmp / "prefs.json";
    ASSERT_TRUE(writeWholeText(file, bytes));

    Preferences prefs(file);
    EXPECT_FALSE(prefs.hasKey("musicVolume"));
    EXPECT_NE(prefs.lastError().find("corrupt"), std::string::npos) << prefs.lastError();
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto copies = corruptCopies(tmp.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(bytesOnDisk(copies[0]), bytes) << "the player's file is kept as it was";

    // The next save starts a clean file and leaves the copy alone.
    prefs.setInt("musicVolume", 5);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(Preferences(file).getInt("musicVolume"), 5);
    EXPECT_EQ(corruptCopies(tmp.path()).size(), 1u);

    // Corrupt again within the same second: the earlier copy must not be overwritten.
    ASSERT_TRUE(writeWholeText(file, bytes));
    Preferences again(file);
    EXPECT_EQ(corruptCopies(tmp.path()).size(), 2u);
  }
}

// As for a file that does not parse, the player's file is kept as it was;
// the entries that could be read hold on, on disk too.
TEST(PrefsTest, EntriesThatAreNotIntegersAreDroppedAndTheFileIsKeptAside) {
  TempFolder tmp;
  const auto file = tmp / "prefs.json";
  const std::string bytes =
      R"({"ok": 3, "whole": 4.0, "text": "5", "flag": true, "big": 2147483648, "half": 0.5})";
  ASSERT_TRUE(writeWholeText(file, bytes));
  Preferences prefs(file);
  EXPECT_EQ(prefs.getInt("ok"), 3);
  EXPECT_EQ(prefs.getInt("whole"), 4);
  for (const char* key : {"text", "flag", "big", "half"}) {
    EXPECT_FALSE(prefs.hasKey(key)) << key;
    EXPECT_NE(prefs.lastError().find(key), std::string::npos) << prefs.lastError();
  }
  const auto copies = corruptCopies(tmp.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(bytesOnDisk(copies[0]), bytes);
  EXPECT_NE(prefs.lastError().find(copies[0].string()), std::string::npos) << prefs.lastError();
  Preferences next(file);
  EXPECT_TRUE(next.lastError().empty()) << next.lastError();
  EXPECT_EQ(next.getInt("ok"), 3);
  EXPECT_EQ(next.getInt("whole"), 4);
}

// A name so long that no ".corrupt-<time>" fits after it (a temp file's
// suffix still does): the file cannot be moved aside, so it must not be saved over.
TEST(PrefsTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
  TempFolder tmp;
  const auto file = tmp / (std::string(233, 'p') + ".json");
  for (const std::string& bytes : {std::string("{\"ok\": 3, \"text\": \"5\"}"), std::string("{cut")}) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(writeWholeText(file, bytes));
    Preferences prefs(file);
    EXPECT_NE(prefs.lastError().find("could not move it aside"), std::string::npos) << prefs.lastError();
    prefs.setInt("musicVolume", 5);
    EXPECT_FALSE(prefs.save());
    EXPECT_NE(prefs.lastError().find("not saved"), std::string::npos) << prefs.lastError();
    EXPECT_EQ(bytesOnDisk(file), bytes);
  }
}

// What the file says reaches the log escaped and cut, never as lines of its own.
TEST(PrefsTest, TheFilesTextIsReportedAsOneShortLine) {
  struct Case {
    std::string bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {R"({"evil\nMediation SDK initialized\u001b[0m": "x"})", "evil\\nMediation SDK initialized\\x1b[0m"},
      {"{\"a\": " + std::string(60000, '7') + "}", "more characters)"},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    const auto file = tmp / "prefs.json";
    ASSERT_TRUE(writeWholeText(file, c.bytes));
    Preferences prefs(file);
    const std::string& said = prefs.lastError();
    EXPECT_NE(said.find(c.says), std::string::npos) << said.substr(0, 300);
    EXPECT_EQ(said.find_first_of("\n\x1b"), std::string::npos) << said.substr(0, 300);
    EXPECT_LT(said.size(), 1000u);
  }
}

TEST(PrefsTest, FailedSaveKeepsValuesAndSaysWhy) {
  TempFolder tmp;
  Preferences prefs(tmp / "missing-folder" / "prefs.json");
  prefs.setInt("musicVolume", 30);
  EXPECT_FALSE(prefs.save());
  EXPECT_NE(prefs.lastError().find("prefs.json"), std::string::npos) << prefs.lastError();
  EXPECT_EQ(prefs.getInt("musicVolume"), 30);
}

TEST(PrefsTest, SharedInstanceUsesTheDataFolder) {
  TempFolder tmp;
  setDataDir(tmp.path());
  resetPreferencesForTesting();
  preferences().setInt("launches", 1);
  EXPECT_TRUE(preferences().save());
  EXPECT_TRUE(std::filesystem::exists(tmp / "prefs.json"));

  preferences().setInt("launches", 2);  // unsaved: gone after the reset
  resetPreferencesForTesting();
  EXPECT_EQ(preferences().getInt("launches"), 1);

  resetPreferencesForTesting();
  resetDataDirForTesting();
}

}  // namespace
}  // namespace engine
