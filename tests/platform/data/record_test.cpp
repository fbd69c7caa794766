/*
 * Checks the conversion between plain structs and JSON, which is driven by a table of names and
 * member pointers for each struct. Writing follows the order of that table; reading changes a
 * struct in place and returns a list of issues, empty when everything present fitted. The tables
 * must be declared before the first use that needs them, so they stand between the structs and the
 * tests. Most tests start from one filled save and compare whole structs, so an unwanted change to
 * any other member shows as well.
 */
#include "platform/data/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Used as a list element. A price missing from the JSON comes out as the 0 given here.
struct Accessory {
  std::string name;
  int price = 0;
  bool operator==(const Accessory&) const = default;
};

// Sits in PlayerSave twice, so an issue's path has to tell casualProps from eveningProps. A
// std::vector<bool> gives no bool reference to its elements, which makes it a case apart from the
// other lists.
struct OutfitProps {
  std::vector<bool> dressLocked;
  std::vector<bool> shoeLocked;
  int coins = 0;
  float shine = 0.5f;
  bool operator==(const OutfitProps&) const = default;
};

// Brings together the shapes a record may hold: text, numbers, a flag, nested records, a list of
// records and a list of lists.
struct PlayerSave {
  std::string playerName;
  int playerHealth = 0;
  bool isLocked = true;
  double rating = 0;
  OutfitProps casualProps;
  OutfitProps eveningProps;
  std::vector<Accessory> accessories;
  std::vector<std::vector<int>> stageGrid;
  bool operator==(const PlayerSave&) const = default;
};

// Its JSON name differs from the member's name and holds the two characters that JSON pointers
// escape.
struct OddNames {
  int value = 0;
};

// Holds a single float, so its JSON is little more than that one number's text.
struct Shade {
  float shine = 0;
};

}  // namespace

// A template of the engine namespace cannot be specialised inside the anonymous one, so the tables
// stand outside it, where the structs can still be named.
template <>
struct engine::RecordFields<Accessory> {
  static constexpr auto fields = std::make_tuple(engine::field("name", &Accessory::name),
                                                 engine::field("price", &Accessory::price));
};

template <>
struct engine::RecordFields<OutfitProps> {
  static constexpr auto fields = std::make_tuple(
      engine::field("dressLocked", &OutfitProps::dressLocked),
      engine::field("shoeLocked", &OutfitProps::shoeLocked),
      engine::field("coins", &OutfitProps::coins), engine::field("shine", &OutfitProps::shine));
};

// The order here is the order of the written keys and of the reported issues, so moving an entry
// changes both.
template <>
struct engine::RecordFields<PlayerSave> {
  static constexpr auto fields =
      std::make_tuple(engine::field("playerName", &PlayerSave::playerName),
                      engine::field("playerHealth", &PlayerSave::playerHealth),
                      engine::field("isLocked", &PlayerSave::isLocked),
                      engine::field("rating", &PlayerSave::rating),
                      engine::field("casualProps", &PlayerSave::casualProps),
                      engine::field("eveningProps", &PlayerSave::eveningProps),
                      engine::field("accessories", &PlayerSave::accessories),
                      engine::field("stageGrid", &PlayerSave::stageGrid));
};

template <>
struct engine::RecordFields<Shade> {
  static constexpr auto fields = std::make_tuple(engine::field("shine", &Shade::shine));
};

template <>
struct engine::RecordFields<OddNames> {
  static constexpr auto fields = std::make_tuple(engine::field("size/cm~", &OddNames::value));
};

static_assert(engine::isRecord<PlayerSave>);
static_assert(!engine::isRecord<int>);
// A list of records is not a record itself; only its elements have a table.
static_assert(!engine::isRecord<std::vector<PlayerSave>>);

namespace engine {
namespace {

// The top-level members all differ from their defaults, so one that is skipped in writing or
// reading makes the comparison fail.
PlayerSave filledSave() {
  PlayerSave save;
  // Quotes, a two-byte UTF-8 character and a line break must all survive escaping.
  save.playerName = "Mia \"the Star\" \xc3\xa9\n";
  save.playerHealth = -42;
  save.isLocked = false;
  save.rating = 4.25;
  save.casualProps = {{true, false, true}, {false}, 120, 0.1f};
  save.eveningProps = {{}, {true, true}, 0, -3.75f};
  save.accessories = {{"Hat", 15}, {"", 0}, {"Scarf", 2147483647}};
  // The number 2147483648 does not fit a 32-bit int, so the smallest int is written as a
  // subtraction. The empty inner list must stay in its place.
  save.stageGrid = {{1, 2}, {}, {-2147483647 - 1}};
  return save;
}

// Goes back once through text and once straight from the ordered JSON value, which is a different
// type from the parsed one.
TEST(RecordTest, RoundTripRestoresEveryMember) {
  const PlayerSave original = filledSave();
  PlayerSave read;
  EXPECT_TRUE(readInto(read, nlohmann::json::parse(toPrettyJson(original))).empty());
  EXPECT_EQ(read, original);

  PlayerSave readOrdered;
  EXPECT_TRUE(readInto(readOrdered, toJson(original)).empty());
  EXPECT_EQ(readOrdered, original);
}

TEST(RecordTest, OutputFollowsFieldOrderWithStableLayout) {
  // The float 0.1f widened to a double would print as 0.10000000149011612; the output has to show
  // 0.1.
  const OutfitProps props{{true, false}, {}, 7, 0.1f};
  EXPECT_EQ(toPrettyJson(props),
            "{\n"
            "  \"dressLocked\": [\n"
            "    true,\n"
            "    false\n"
            "  ],\n"
            "  \"shoeLocked\": [],\n"
            "  \"coins\": 7,\n"
            "  \"shine\": 0.1\n"
            "}");

  std::vector<std::string> keys;
  // Kept in a variable because items() refers to the value it is called on; a temporary could be
  // gone before the loop runs.
  const nlohmann::ordered_json json = toJson(filledSave());
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"playerName", "playerHealth", "isLocked", "rating",
                                      "casualProps", "eveningProps", "accessories", "stageGrid"}));
}

TEST(RecordTest, InvalidUtf8IsReplacedInsteadOfFailing) {
  PlayerSave save;
  save.playerName = "bad \xff byte";
  std::string text;
  ASSERT_NO_THROW(text = toPrettyJson(save));
  // The byte ff cannot occur in UTF-8. In its place comes U+FFFD, whose UTF-8 form is ef bf bd,
  // and the text around it stays.
  EXPECT_NE(text.find("bad \xef\xbf\xbd byte"), std::string::npos);
}

// Nested records are merged, so casualProps keeps its shoeLocked and shine, while lists are
// replaced whole. A key that no table names is passed over without an issue.
TEST(RecordTest, ReadingOverwritesOnlyWhatIsPresent) {
  PlayerSave save = filledSave();
  const auto issues = readInto(save, nlohmann::json::parse(R"({
    "playerName": "Zoe",
    "casualProps": {"coins": 9, "dressLocked": [false]},
    "accessories": [{"name": "Belt"}],
    "stageGrid": [],
    "addedInANewerVersion": {"anything": [1, 2]}
  })"));
  EXPECT_TRUE(issues.empty());

  PlayerSave expected = filledSave();
  expected.playerName = "Zoe";
  expected.casualProps.coins = 9;
  expected.casualProps.dressLocked = {false};  // a shorter list replaces the whole list
  expected.accessories = {{"Belt", 0}};        // list elements start from their defaults
  expected.stageGrid = {};
  EXPECT_EQ(save, expected);
}

TEST(RecordTest, WrongTypesKeepTheCurrentValue) {
  struct Case {
    const char* json;
    const char* path;
    const char* expected;
  };
  // Some values fail by range, not by type: 2147483648 is one past the largest int, and 1e300 fits
  // a double but not a float. One bad element makes the whole list keep its old value, as with the
  // fourth dressLocked entry or "Hat" after a good Belt.
  const std::vector<Case> cases = {
      {R"({"isLocked": 1})", "/isLocked", "boolean"},
      {R"({"isLocked": "true"})", "/isLocked", "boolean"},
      {R"({"playerHealth": true})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": "3"})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": 3.5})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": 2147483648})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": -2147483649})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": 1e20})", "/playerHealth", "32-bit integer"},
      {R"({"playerHealth": null})", "/playerHealth", "32-bit integer"},
      {R"({"rating": "4"})", "/rating", "number"},
      {R"({"playerName": 5})", "/playerName", "string"},
      {R"({"casualProps": [1]})", "/casualProps", "object"},
      {R"({"casualProps": {"shine": 1e300}})", "/casualProps/shine", "number"},
      {R"({"casualProps": {"dressLocked": {"0": true}}})", "/casualProps/dressLocked", "array"},
      {R"({"casualProps": {"dressLocked": [true, true, true, 0]}})", "/casualProps/dressLocked/3",
       "boolean"},
      {R"({"accessories": [{"name": "Belt"}, "Hat"]})", "/accessories/1", "object"},
      {R"({"stageGrid": [[1], [2, "x"]]})", "/stageGrid/1/1", "32-bit integer"},
      {"[]", "", "object"},
      {"null", "", "object"},
      {"\"PlayerSave\"", "", "object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PlayerSave save = filledSave();
    const auto issues = readInto(save, nlohmann::json::parse(c.json));
    EXPECT_EQ(save, filledSave());
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].path, c.path);
    EXPECT_EQ(issues[0].expected, c.expected);
    // The wording of what was found is compared exactly in EveryIssueIsReportedAndTheRestIsRead.
    EXPECT_FALSE(issues[0].found.empty());
  }
}

TEST(RecordTest, WholeNumbersInRangeAreAccepted) {
  struct Case {
    const char* json;
    int playerHealth;
  };
  // Both ends of the int range, then two numbers in floating-point notation that are accepted
  // because their value is whole: 1e2 reads as 100.
  const std::vector<Case> cases = {
      {R"({"playerHealth": 2147483647})", 2147483647},
      {R"({"playerHealth": -2147483648})", -2147483647 - 1},
      {R"({"playerHealth": 4.0})", 4},
      {R"({"playerHealth": 1e2})", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PlayerSave save;
    EXPECT_TRUE(readInto(save, nlohmann::json::parse(c.json)).empty());
    EXPECT_EQ(save.playerHealth, c.playerHealth);
  }
  PlayerSave save;
  EXPECT_TRUE(readInto(save, nlohmann::json::parse(R"({"rating": 3})")).empty());
  EXPECT_EQ(save.rating, 3.0) << "an integer is a fine number";
}

// The issues come in table order: nlohmann::json sorts its keys, which would have put accessories
// first.
TEST(RecordTest, EveryIssueIsReportedAndTheRestIsRead) {
  PlayerSave save = filledSave();
  const auto issues = readInto(save, nlohmann::json::parse(R"({
    "playerName": "Zoe",
    "playerHealth": "full",
    "casualProps": {"coins": false, "shine": 2},
    "eveningProps": {"shoeLocked": [1, true, "no"]},
    "accessories": [{"name": "Belt", "price": "9"}]
  })"));
  EXPECT_EQ(issues, (std::vector<ReadIssue>{
                        {"/playerHealth", "32-bit integer", "string \"full\""},
                        {"/casualProps/coins", "32-bit integer", "boolean false"},
                        {"/eveningProps/shoeLocked/0", "boolean", "number 1"},
                        {"/eveningProps/shoeLocked/2", "boolean", "string \"no\""},
                        {"/accessories/0/price", "32-bit integer", "string \"9\""},
                    }));
  EXPECT_EQ(save.playerName, "Zoe");
  EXPECT_EQ(save.playerHealth, filledSave().playerHealth);
  EXPECT_EQ(save.casualProps.shine, 2.0f);
  // Two of the three elements are wrong, so both are reported and the old list stays.
  EXPECT_EQ(save.eveningProps.shoeLocked, filledSave().eveningProps.shoeLocked);
  // A record element with a bad member is still an element: the list is taken.
  EXPECT_EQ(save.accessories, (std::vector<Accessory>{{"Belt", 0}}));

  OddNames odd;
  const auto oddIssues = readInto(odd, nlohmann::json::parse(R"({"size/cm~": "x"})"));
  ASSERT_EQ(oddIssues.size(), 1u);
  // A slash becomes ~1 and a tilde becomes ~0, so a name cannot be mistaken for two steps of a
  // path.
  EXPECT_EQ(oddIssues[0].path, "/size~1cm~0") << "member names are escaped as in JSON pointers";
}

// Files written by earlier builds must come out byte for byte the same, so
// each float's text is pinned: the shortest that reads back to the same float.
TEST(RecordTest, FloatsWriteTheirShortestTextAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  // Covers a third, which needs eight digits, 2 to the power 24, the smallest normal float, the
  // smallest one above zero, and a negative zero.
  const Case cases[] = {
      {0.1f, "0.1"},           {-3.75f, "-3.75"},         {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216.0"}, {1e20f, "1e+20"},      {3e38f, "3e+38"},
      {1.17549435e-38f, "1.1754944e-38"}, {1e-45f, "1e-45"}, {-0.0f, "-0.0"},
      {0.3f, "0.3"},           {123456.79f, "123456.79"}, {5e-5f, "5e-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = toPrettyJson(Shade{c.value});
    EXPECT_EQ(text, std::string("{\n  \"shine\": ") + c.text + "\n}");
    Shade read;
    EXPECT_TRUE(readInto(read, nlohmann::json::parse(text)).empty());
    // Compares bits, because == holds 0.0 and -0.0 to be equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&read.shine, &c.value, sizeof(float)), 0);
  }
}

}  // namespace
}  // namespace engine
