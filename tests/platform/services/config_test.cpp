/*
 * Checks how settings written as JSON reach declared, typed keys, and how bad input is refused.
 * The fixture declares the keys first; a test then writes its text to a file in a temporary
 * folder, loads it and reads values back. Refusal comes in two stages: loading turns down a file
 * that is unusable as a whole and keeps the earlier settings, while a separate check holds the
 * loaded settings against the declarations and names the keys that fail.
 */
#include "platform/services/config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace engine {
namespace {

struct ConfigTest : testing::Test {
  void SetUp() override {
    c.declare("promo.listAddress", ConfigType::String, "where the list comes from");
    c.declare("ads.direct.fillRate", ConfigType::Number, "share of requests filled");
    c.declare("ads.direct.latencyMs", ConfigType::Integer, "delay before an answer");
    c.declare("ads.testMode", ConfigType::Boolean, "test ads only");
    c.declare("ads.mediation", ConfigType::Object, "a section its subsystem checks");
    c.declare("media.budgetMB", ConfigType::Integer, "MB kept", ConfigRange{16, 2048});
  }
  bool load(const std::string& text, std::string& error) {
    // The stream is a temporary, closed at the end of this statement, so the text is fully written
    // before loadFile opens the file.
    std::ofstream(tmp / "c.json") << text;
    return c.loadFile(tmp / "c.json", error);
  }
  testkit::TempFolder tmp;
  Config c;
};

TEST_F(ConfigTest, NestedAndDottedMembersReachTheirKeys) {
  std::string error;
  ASSERT_TRUE(load(R"({"ads": {"direct": {"fillRate": 0.25}}, "ads.testMode": true, "promo.listAddress": "x",
                       "ads.mediation.banner": {"fill": 1}, "ads.mediation": {"initSeconds": 2}})",
                   error))
      << error;
  EXPECT_TRUE(c.check(error)) << error;
  EXPECT_EQ(c.get("ads.direct.fillRate", 1.0), 0.25);
  EXPECT_EQ(c.get("ads.testMode", false), true);
  EXPECT_EQ(c.get<std::string>("promo.listAddress", ""), "x");
  EXPECT_EQ(c.get("ads.direct.latencyMs", 7), 7);  // missing: the caller's default
  // ASSERT rather than EXPECT, because the next line dereferences the pointer, which is null when
  // nothing is found.
  ASSERT_TRUE(c.find("ads.mediation"));             // a section, flat and nested members merged
  EXPECT_EQ(*c.find("ads.mediation"), (nlohmann::json{{"banner", {{"fill", 1}}}, {"initSeconds", 2}}));
}

// Each file fails with the file's name and what was expected; loading keeps
// the settings there were, checking names every offending key.
TEST_F(ConfigTest, BadFilesAndKeysAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::string text;
    // True for a file that loads and is then turned down by check(); false for one that loadFile
    // itself refuses.
    bool loads;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"number past a double", R"({"a":1e999})", false, {"c.json", "not JSON", "out_of_range"}},
      {"not json", "{", false, {"c.json", "not JSON"}},
      {"empty", "", false, {"it is empty"}},
      {"an array", "[1]", false, {"holds a JSON array", "one JSON object"}},
      {"too deep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", false, {"deeper than 32"}},
      {"unknown keys", R"({"ads": {"direct": {"filRate": 1}}, "nope": 1})", true,
       {"c.json", "'ads.direct.filRate', 'nope'", "ads.direct.fillRate (number)"}},
      {"wrong types", R"({"ads.testMode": "yes", "ads.direct.latencyMs": 2.5, "ads.mediation": 3})", true,
       {"'ads.testMode' must be a boolean, not \"yes\"", "'ads.direct.latencyMs' must be an integer",
        "'ads.mediation' must be an object, not 3"}},
      {"empty key parts", R"({".ads.direct.x": 1, "ads": {"": 2, "mediation..banner": 3}, ".promo.listAddress": "x"})",
       false, {"empty part", "'.ads.direct.x'", "'ads.'", "'ads.mediation..banner'", "'.promo.listAddress'"}},
      {"outside the range", R"({"media.budgetMB": 8, "ads": {"direct": {"latencyMs": -5}}})", true,
       {"'media.budgetMB' must be from 16 to 2048, not 8"}},
      {"past the range, and mistyped too", R"({"media": {"budgetMB": 1e9}, "ads.testMode": 1})", true,
       {"'media.budgetMB' must be from 16 to 2048, not 1000000000", "'ads.testMode' must be a boolean"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Puts a known value in place before each case. The getter's default is false, so reading true
    // after a refused load proves that the old setting survived.
    c.set(nlohmann::json{{"ads.testMode", true}});
    std::string error;
    ASSERT_EQ(load(k.text, error), k.loads) << error;
    if (k.loads) {
      // check() puts its own reason into error, and the parts below are looked up in that.
      EXPECT_FALSE(c.check(error));
    } else {
      EXPECT_EQ(c.get("ads.testMode", false), true) << "the settings stay as they were";
    }
    for (const std::string& part : k.said) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  std::string error;
  // The path is the folder itself: it exists, but it cannot be read as a file.
  EXPECT_FALSE(c.loadFile(tmp.path(), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // Set directly, such a key is left out, and the check names it.
  c.set(nlohmann::json::parse(R"({".ads.direct.x": 1, ".ads.mediation": {}})"));
  EXPECT_FALSE(c.check(error));
  EXPECT_NE(error.find("'.ads.direct.x', '.ads.mediation'"), std::string::npos) << error;
  // The leading dot makes an empty first part, so '.ads.direct.x' must not end up under
  // ads.direct.
  EXPECT_EQ(c.find("ads.direct"), nullptr);
}

}  // namespace
}  // namespace engine
