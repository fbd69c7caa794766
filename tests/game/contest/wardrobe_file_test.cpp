// A mode's wardrobe file: what it gives each item, and that a file the game
// cannot use names the file, the path in it and what was expected there.
#include <gtest/gtest.h>

#include <string>

#include "game/contest/wardrobe_file.h"
#include "platform/data/settings.h"

namespace {

using json = nlohmann::json;
// Same order as the file's own lists, so the tests below can read Dress at index 0 and Hair at
// index 1 of the result.
const std::vector<std::string> kCategories{"Dress", "Hair"};

// Parsed afresh on each call, so a case can damage its own copy without touching the next. Dress
// holds three items and Hair one; the bad cases address them by those positions.
json goodFile() {
  return json::parse(R"({"comment": "two categories", "categories": {
    "Dress": [{"picture": "d/0", "score": 9100},
              {"picture": "d/1", "score": 9150, "locked": true, "unlock": "coins", "price": 250},
              {"picture": "d/2", "score": 9200, "locked": true, "unlock": "video"}],
    "Hair": [{"picture": "h/0", "score": -3, "locked": false, "unlock": "none", "price": 0}]}})");
}

TEST(WardrobeFile, GivesEachItemItsPictureScoreLockUnlockKindAndPrice) {
  const contest::Wardrobe w = contest::readWardrobe(goodFile(), "wardrobe/M.json", kCategories, 15);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].first, "Dress");
  ASSERT_EQ(w[0].second.size(), 3u);
  const contest::WardrobeItem& free = w[0].second[0];
  EXPECT_EQ(free.picture, "d/0");
  EXPECT_EQ(free.score, 9100);
  // This item gives only a picture and a score, so these checks pin the defaults: unlocked, no
  // unlock kind, price 0.
  EXPECT_FALSE(free.locked || free.coinsUnlock || free.videoUnlock);
  EXPECT_EQ(free.price, 0);
  const contest::WardrobeItem& coin = w[0].second[1];
  EXPECT_TRUE(coin.locked && coin.coinsUnlock && !coin.videoUnlock);
  EXPECT_EQ(coin.price, 250);
  const contest::WardrobeItem& video = w[0].second[2];
  EXPECT_TRUE(video.locked && video.videoUnlock && !video.coinsUnlock);
  // A score below zero is accepted as it stands, while a price of -5 is refused in the cases
  // below.
  EXPECT_EQ(w[1].second[0].score, -3);
}

struct Bad {
  const char* name;
  const char* pointer;  // the member of goodFile() to change
  const char* value;    // its new value as JSON; "" removes it
  const char* path;     // what the error names
  const char* expected;
};

class BadWardrobeFiles : public testing::TestWithParam<Bad> {};

// Each case makes one change to a good file, so the error can only come from that change.
TEST_P(BadWardrobeFiles, NameTheFileThePathAndWhatWasExpected) {
  const Bad& c = GetParam();
  json file = goodFile();
  const json::json_pointer at(c.pointer);
  // Assigning through a pointer creates a missing last step: "/categories/Dress/3" appends a
  // fourth item to the three. Removal goes through the parent and erases by key, which works on
  // object members but not on array elements.
  if (*c.value) file[at] = json::parse(c.value);
  else file[at.parent_pointer()].erase(at.back());
  try {
    // The limit of 3 equals the length of the Dress list, so the unchanged file just fits and one
    // more item is too many.
    contest::readWardrobe(file, "wardrobe/M.json", kCategories, 3);
    FAIL() << "no error";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(e.file(), "wardrobe/M.json");
    // The path must match exactly, while the expected text need only appear somewhere in the
    // message, so wording around it can change.
    EXPECT_EQ(e.jsonPath(), c.path);
    EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
  }
}

// The path matches the changed member except in MoreItemsThanScores, where the error names the
// whole list. ScorePastInt uses 3000000000, above the 32-bit maximum of 2147483647. The names
// become test name suffixes, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWardrobeFiles,
    testing::Values(
        Bad{"NoCategories", "/categories", "", "/categories", "one list of items per category"},
        Bad{"UnknownTopKey", "/prices", "1", "/prices", "\"categories\" or \"comment\""},
        Bad{"CategoryMissing", "/categories/Hair", "", "/categories/Hair", "the list of Hair items"},
        Bad{"CategoryNotInTheMode", "/categories/Blush", "[]", "/categories/Blush", "Dress, Hair"},
        Bad{"MoreItemsThanScores", "/categories/Dress/3", R"({"picture": "d/3", "score": 1})", "/categories/Dress",
            "1 to 3 items"},
        Bad{"NoItems", "/categories/Hair", "[]", "/categories/Hair", "1 to 3 items"},
        Bad{"ScoreAsText", "/categories/Hair/0/score", "\"9100\"", "/categories/Hair/0/score", "whole number"},
        Bad{"NoScore", "/categories/Hair/0/score", "", "/categories/Hair/0/score", "whole number"},
        Bad{"ScorePastInt", "/categories/Hair/0/score", "3000000000", "/categories/Hair/0/score", "whole number"},
        Bad{"NoPicture", "/categories/Hair/0/picture", "", "/categories/Hair/0/picture", "picture"},
        Bad{"UnknownUnlock", "/categories/Hair/0/unlock", "\"gems\"", "/categories/Hair/0/unlock",
            "\"coins\", \"video\" or \"none\""},
        Bad{"NegativePrice", "/categories/Hair/0/price", "-5", "/categories/Hair/0/price", "from 0"},
        Bad{"LockedAsText", "/categories/Hair/0/locked", "\"yes\"", "/categories/Hair/0/locked", "true or false"},
        Bad{"MisspeltKey", "/categories/Hair/0/prise", "5", "/categories/Hair/0/prise", "item keys"}),
    [](const testing::TestParamInfo<Bad>& p) { return std::string(p.param.name); });

}  // namespace
