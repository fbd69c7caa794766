/*
 * Tests that settings written in scene JSON reach a component's members, including nested records,
 * lists, enums and references to other objects. The scene is built in memory around one component
 * whose settings are the test's input, so each test supplies only those. One test follows good
 * values through loading, the setting descriptor's defaults and cloning. A parameterized suite
 * expects a SceneError with the exact JSON path for each bad value, and the last test loads
 * integers at the edges of their types.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_builder.h"

using engine::Object;
using engine::Ref;
using engine::SceneError;
using json = nlohmann::json;

namespace {

enum class Look { Plain, Sparkle };

// Empty on purpose: a reference to it resolves only on an object that carries the component. Badge
// does and Strip does not, which the ReferenceWithoutComponent case relies on.
class Tag : public engine::Component {};

// A record of scene references and values, as a mode's panel list is.
struct Scores {
  int win = 2000;
  int loss = 300;
};

struct Panels {
  Ref<Object> strip;
  Ref<Tag> badge;
  std::vector<Ref<Object>> buttons;
  Look look = Look::Plain;
  std::string title = "untitled";
  Scores scores;
};

}  // namespace

// The unnamed namespace is closed here because a template of engine cannot be specialized inside
// it. The specializations have to stand before the code that first uses them.
template <>
struct engine::EnumNames<Look> {
  // Same order as the enumerators: Plain is 0, Sparkle is 1.
  static constexpr const char* names[] = {"Plain", "Sparkle"};
};
template <>
struct engine::RecordFields<Scores> {
  static constexpr auto fields =
      std::make_tuple(engine::field("win", &Scores::win), engine::field("loss", &Scores::loss));
};
template <>
struct engine::RecordFields<Panels> {
  // The order shows in error messages: the UnknownField case expects "strip, badge, buttons, look,
  // title, scores", so moving or adding a field changes that text.
  static constexpr auto fields = std::make_tuple(
      engine::field("strip", &Panels::strip), engine::field("badge", &Panels::badge),
      engine::field("buttons", &Panels::buttons), engine::field("look", &Panels::look),
      engine::field("title", &Panels::title), engine::field("scores", &Panels::scores));
};

namespace {

class Wardrobe : public engine::Component {
 public:
  Panels panels;
  std::vector<std::string> dressSprites;  // pictures, named as Image::sprite names them
  std::int64_t big = 0;
  unsigned small = 0;
  int count = 0;
  float scale = 1;

  // These strings are the JSON keys, and they come back in the error paths the bad cases expect,
  // such as /panels/look.
  static void describe(engine::TypeBuilder<Wardrobe>& t) {
    t.setting("panels", &Wardrobe::panels)
        .setting("dressSprites", &Wardrobe::dressSprites)
        .setting("big", &Wardrobe::big)
        .setting("small", &Wardrobe::small)
        .setting("count", &Wardrobe::count)
        .setting("scale", &Wardrobe::scale);
  }
};

class SettingsTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are registered repeatedly in one process. They must
  // match the "type" values that scene() writes.
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::registerComponent<Wardrobe>("Wardrobe");
    engine::registerComponent<Tag>("Tag");
  }
  // A scene of a strip with two buttons, a badge, and the Wardrobe given `settings`.
  static json scene(const json& settings) {
    // Copied because the argument is const; "type" is written last, so it replaces one given in
    // the settings.
    json wardrobe = settings;
    wardrobe["type"] = "Wardrobe";
    // Mode must stay the third object and the component its first: the failing cases expect paths
    // starting with /objects/2/components/0.
    return {{"objects", json::array({{{"name", "Strip"},
                                      {"children", json::array({{{"name", "B0"}}, {{"name", "B1"}}})}},
                                     {{"name", "Badge"}, {"components", json::array({{{"type", "Tag"}}})}},
                                     {{"name", "Mode"}, {"components", json::array({wardrobe})}}})}};
  }
  engine::SceneLoader loader{RUNWAY_TEST_FIXTURES "/content"};
};

TEST_F(SettingsTest, RecordSettingReadsReferencesAndValuesAndKeepsWhatItLeavesOut) {
  auto root = loader.buildFromJson(scene({{"panels",
                                           {{"strip", "Strip"},
                                            {"badge", "Badge"},
                                            {"buttons", {"Strip/B0", "Strip/B1"}},
                                            {"look", "Sparkle"},
                                            {"scores", {{"loss", 250}}}}},
                                          {"dressSprites", {"dress/dress1", "dress/dress2"}}}),
                                   "scenes/T.json");
  // Points into the tree that root holds, so root has to outlive it.
  const Wardrobe* w = root->find("Mode")->getComponent<Wardrobe>();
  EXPECT_EQ(w->panels.strip.get(), root->find("Strip"));
  EXPECT_EQ(w->panels.badge.get(), root->find("Badge")->getComponent<Tag>());
  ASSERT_EQ(w->panels.buttons.size(), 2u);
  EXPECT_EQ(w->panels.buttons[1].get(), root->find("Strip/B1"));
  EXPECT_EQ(w->panels.look, Look::Sparkle);
  EXPECT_EQ(w->panels.title, "untitled") << "a field the file leaves out keeps its default";
  EXPECT_EQ(w->panels.scores.win, 2000);
  EXPECT_EQ(w->panels.scores.loss, 250);
  EXPECT_EQ(w->dressSprites, (std::vector<std::string>{"dress/dress1", "dress/dress2"}));

  // The descriptor reports the defaults, not what this scene loaded: loss is still 300 here
  // although the component now holds 250, and look is given by name.
  const engine::SettingDesc* s = engine::componentTypes().find("Wardrobe")->findSetting("panels");
  EXPECT_EQ(s->kind, "record");
  EXPECT_EQ(s->defaultValue["scores"], (json{{"win", 2000}, {"loss", 300}}));
  EXPECT_EQ(s->defaultValue["look"], "Plain");

  // A copy's references into the copied tree follow the copy.
  root->find("Strip")->addChild(root->releaseChild(root->find("Mode")));
  // Mode was moved under Strip first, so the copy holds both the references and the objects they
  // name.
  auto copy = engine::cloneObject(*root->find("Strip"));
  const Wardrobe* cw = copy->find("Mode")->getComponent<Wardrobe>();
  EXPECT_EQ(cw->panels.strip.get(), copy.get());
  // Strip is the root of the copy, so the path is "B0" where the scene used "Strip/B0".
  EXPECT_EQ(cw->panels.buttons[0].get(), copy->find("B0"));
  EXPECT_EQ(cw->panels.badge.get(), root->find("Badge")->getComponent<Tag>()) << "outside the copy: kept";
}

struct BadSetting {
  const char* name;
  json settings;
  const char* path;      // below /objects/2/components/0
  const char* expected;  // wording in the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSetting.
void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }

class BadSettings : public SettingsTest, public ::testing::WithParamInterface<BadSetting> {};

// FAIL covers a scene that builds without error; an exception of another type escapes the catch
// and GoogleTest reports it as a failure.
TEST_P(BadSettings, FailWithFilePathAndExpectation) {
  const BadSetting& c = GetParam();
  try {
    loader.buildFromJson(scene(c.settings), "scenes/T.json");
    FAIL() << "built a bad scene";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), "scenes/T.json");
    EXPECT_EQ(e.jsonPath(), std::string("/objects/2/components/0") + c.path) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
  }
}

// The numbers are chosen so that a plain conversion would hide the error: 18446744071562067968 is
// 2^64 - 2^31, whose low 32 bits read as an int give -2147483648, and 2.5 would become 2. 1e39 is
// beyond the largest float, about 3.4e38. The names become test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(
        BadSetting{"RecordNotAnObject", {{"panels", {1, 2}}}, "/panels", "an object with the fields strip, badge"},
        BadSetting{"UnknownField", {{"panels", {{"strp", "Strip"}}}}, "/panels/strp",
                   "a field of the record (strip, badge, buttons, look, title, scores)"},
        BadSetting{"WrongFieldType", {{"panels", {{"title", 5}}}}, "/panels/title", "a text"},
        BadSetting{"NestedRecordField", {{"panels", {{"scores", {{"win", "lots"}}}}}}, "/panels/scores/win",
                   "an integer"},
        BadSetting{"DanglingReference", {{"panels", {{"strip", "Strp"}}}}, "/panels/strip", "existing object"},
        BadSetting{"ReferenceWithoutComponent", {{"panels", {{"badge", "Strip"}}}}, "/panels/badge",
                   "has the referenced component"},
        BadSetting{"BadListElement", {{"panels", {{"buttons", {"Strip/B0", "Strip/B9"}}}}}, "/panels/buttons/1",
                   "existing object"},
        BadSetting{"EnumName", {{"panels", {{"look", "Glitter"}}}}, "/panels/look", "\"Plain\" \"Sparkle\""},
        BadSetting{"PictureListElement", {{"dressSprites", {"dress/dress1", 2}}}, "/dressSprites/1", "a text"},
        // Numbers past the member's range are refused, not wrapped.
        BadSetting{"UnsignedMaxIntoInt", {{"count", 18446744073709551615ull}}, "/count", "-2147483648 to 2147483647"},
        BadSetting{"WrapsToIntMin", {{"count", 18446744071562067968ull}}, "/count", "an integer from"},
        BadSetting{"PastInt64", {{"big", 18446744073709551615ull}}, "/big", "an integer from"},
        BadSetting{"NegativeIntoUnsigned", {{"small", -1}}, "/small", "an integer from 0 to 4294967295"},
        BadSetting{"FractionIntoInt", {{"count", 2.5}}, "/count", "an integer"},
        BadSetting{"PastFloat", {{"scale", 1e39}}, "/scale", "a number in range"}),
    [](const auto& p) { return std::string(p.param.name); });

// The counterpart of the range cases above: the limits themselves are accepted, so a check that is
// off by one fails here.
TEST_F(SettingsTest, IntegerSettingsTakeTheirWholeRange) {
  auto root = loader.buildFromJson(
      scene({{"big", 9223372036854775807ll}, {"small", 4294967295u}, {"count", -2147483648ll}}), "scenes/T.json");
  const Wardrobe* w = root->find("Mode")->getComponent<Wardrobe>();
  EXPECT_EQ(w->big, INT64_MAX);
  EXPECT_EQ(w->small, UINT32_MAX);
  EXPECT_EQ(w->count, INT32_MIN);
}

}  // namespace
