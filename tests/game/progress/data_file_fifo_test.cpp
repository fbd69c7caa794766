// A FIFO in place of one of the data folder's files must not stop the start:
// opening one for reading waits for a writer that never comes. Each is kept
// aside like any file the game cannot use, and a line says so.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/services/fifo.h"
#include "platform/services/preferences.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

class DataFileFifoTest : public ProgressTest {};

TEST_F(DataFileFifoTest, EachFileThatIsAFifoIsSkippedWithALine) {
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> read;
    const char* said;  // null: read past without a word, and left where it is
  };
  const Case cases[] = {
      {"SavedGame.json", [](const fs::path&) { Tov_SaveLoad::LoadProgress(); },
       "cannot be used (it is not a regular file)"},
      // What the start reads before the first scene (the sound switches).
      {"SavedGame.json", [](const fs::path&) { SaveData copy; EXPECT_FALSE(Tov_SaveLoad::ReadStoredCopy(copy)); },
       nullptr},
      {"Lookbook.json", [](const fs::path&) { lookbook::Lookbook::Looks(); },
       "cannot be used (it is not a regular file)"},
      {"prefs.json", [](const fs::path& f) { engine::Preferences prefs(f); },
       "is corrupt (it is not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    resetRecords();
    engine::clearRecentLogLines();
    const fs::path file = folder / c.file;
    {
      engine::testkit::Fifo fifo(file);
      c.read(file);
    }
    const std::vector<fs::path> aside = filesStartingWith(std::string(c.file) + ".corrupt-");
    if (c.said) {
      EXPECT_EQ(logLinesContaining(file.string() + " " + c.said), 1);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(engine::testkit::isFifo(aside[0]));
    } else {
      EXPECT_TRUE(engine::testkit::isFifo(file));
      EXPECT_TRUE(aside.empty());
    }
    for (const fs::path& p : aside) fs::remove(p);
    fs::remove(file);
  }
}

}  // namespace
}  // namespace progress_test
