#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_builder.h"

using engine::Object;
using engine::SceneError;
using engine::SceneLoader;
using json = nlohmann::json;

namespace {

enum class Mode { Slow, Fast };

}  // namespace

template <>
struct engine::EnumNames<Mode> {
  static constexpr const char* names[] = {"Slow", "Fast"};
};

namespace {

class Holder : public engine::Component {
 public:
  int count = 3;
  float speed = 0.5f;
  std::string label = "none";
  Mode mode = Mode::Slow;
  std::vector<bool> flags;
  engine::Vec3 where{};
  engine::Ref<Object> target;
  engine::Ref<Holder> peer;

  static void describe(engine::TypeBuilder<Holder>& t) {
    t.setting("count", &Holder::count)
        .setting("speed", &Holder::speed)
        .setting("label", &Holder::label)
        .setting("mode", &Holder::mode)
        .setting("flags", &Holder::flags)
        .setting("where", &Holder::where)
        .setting("target", &Holder::target)
        .setting("peer", &Holder::peer);
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::registerComponent<Holder>("Holder");
  }
  SceneLoader loader{RUNWAY_TEST_FIXTURES "/content"};
};

TEST_F(SceneLoaderTest, DeclaredDefaultsComeFromTheMemberInitialisers) {
  const engine::ComponentType* t = engine::componentTypes().find("Holder");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->findSetting("count")->defaultValue, 3);
  EXPECT_EQ(t->findSetting("mode")->defaultValue, "Slow");
  EXPECT_EQ(t->findSetting("target")->kind, "object");
}

TEST_F(SceneLoaderTest, BuildsPrefabsWithOverridesAndResolvesReferences) {
  auto root = loader.buildScene("Demo");
  Object* b1 = root->find("Root/B1");
  Object* b2 = root->find("Root/B2");
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(b1->localPosition, (engine::Vec3{10, 20, 30}));
  EXPECT_EQ(b1->size, (engine::Vec2{80, 80}));
  EXPECT_FALSE(b2->activeSelf());
  EXPECT_EQ(b1->getComponent<Holder>()->count, 1);
  EXPECT_EQ(b2->getComponent<Holder>()->count, 7) << "instance settings merge into the prefab's";
  EXPECT_EQ(b2->find("Label")->getComponent<Holder>()->label, "second");
  EXPECT_EQ(b1->find("Label")->getComponent<Holder>()->label, "badge");
  // "./Label" inside the prefab points at each instance's own child.
  EXPECT_EQ(b1->getComponent<Holder>()->target.get(), b1->find("Label"));
  EXPECT_EQ(b2->getComponent<Holder>()->target.get(), b2->find("Label"));
  EXPECT_EQ(root->find("Root")->getComponent<Holder>()->target.get(), b1->find("Label"));
  EXPECT_EQ(root->find("Root")->getComponent<Holder>()->mode, Mode::Fast);
  EXPECT_EQ(loader.readSceneList(), (std::vector<std::string>{"Demo", "Other"}));
}

struct BadScene {
  const char* name;
  json scene;
  const char* path;      // expected JSON path in the message
  const char* expected;  // expected wording
  const char* file = "scenes/Bad.json";
};

void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

class BadScenes : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, FailWithFilePathAndExpectation) {
  const BadScene& c = GetParam();
  try {
    loader.buildFromJson(c.scene, "scenes/Bad.json");
    FAIL() << "built a bad scene";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
  }
}

json obj(json components) { return {{"objects", json::array({{{"name", "A"}, {"components", components}}})}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"NoObjectList", json::object(), "/objects", "a list of objects"},
        BadScene{"MissingName", {{"objects", json::array({json::object()})}}, "/objects/0/name", "object name"},
        BadScene{"SlashInName", {{"objects", json::array({{{"name", "a/b"}}})}}, "/objects/0/name", "without '/'"},
        BadScene{"UnknownObjectKey", {{"objects", json::array({{{"name", "a"}, {"posx", 1}}})}}, "/objects/0/posx", "object keys"},
        BadScene{"BadPosition", {{"objects", json::array({{{"name", "a"}, {"pos", "left"}}})}}, "/objects/0/pos", "[x, y, z]"},
        BadScene{"UnknownType", obj(json::array({{{"type", "Nope"}}})), "/objects/0/components/0/type", "a registered component type"},
        BadScene{"UnknownSetting", obj(json::array({{{"type", "Holder"}, {"cuont", 1}}})), "/objects/0/components/0/cuont", "count, speed"},
        BadScene{"WrongSettingType", obj(json::array({{{"type", "Holder"}, {"count", "3"}}})), "/objects/0/components/0/count", "an integer"},
        BadScene{"WrongEnumName", obj(json::array({{{"type", "Holder"}, {"mode", "Medium"}}})), "/objects/0/components/0/mode", "\"Slow\" \"Fast\""},
        BadScene{"WrongListElement", obj(json::array({{{"type", "Holder"}, {"flags", {true, 1}}}})), "/objects/0/components/0/flags/1", "true or false"},
        BadScene{"DanglingReference", obj(json::array({{{"type", "Holder"}, {"target", "A/Missing"}}})), "/objects/0/components/0/target", "existing object"},
        BadScene{"ReferenceWithoutComponent",
                 {{"objects", json::array({{{"name", "A"},
                                            {"components", json::array({{{"type", "Holder"}, {"peer", "./Plain"}}})},
                                            {"children", json::array({{{"name", "Plain"}}})}}})}},
                 "/objects/0/components/0/peer", "has the referenced component"},
        BadScene{"UnknownPrefab", {{"objects", json::array({{{"prefab", "Nope"}}})}}, "/objects/0/prefab", "a prefab under prefabs/"},
        BadScene{"SelfNestingPrefab", {{"objects", json::array({{{"prefab", "Loop"}}})}}, "", "nested less than 16 deep", "prefabs/Loop.json"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneLoaderTest, InvalidJsonNamesTheFile) {
  engine::Engine e;
  e.setSceneList({"Broken"});
  e.setSceneSource(SceneLoader(RUNWAY_TEST_FIXTURES "/content").source());
  EXPECT_FALSE(e.loadSceneNow("Broken"));
  EXPECT_TRUE(engine::logContains("Scene file error: scenes/Broken.json: at /: expected valid JSON"));
}

TEST_F(SceneLoaderTest, CloneCopiesSettingsAndRemapsInternalReferences) {
  auto root = loader.buildScene("Demo");
  Object* b1 = root->find("Root/B1");
  auto copy = engine::cloneObject(*b1);
  Holder* h = copy->getComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 1);
  EXPECT_EQ(h->target.get(), copy->find("Label")) << "a reference inside the copied tree follows the copy";
  EXPECT_EQ(copy->find("Label")->getComponent<Holder>()->label, "badge");
  // A reference pointing outside the copied tree keeps its target.
  auto rootCopy = engine::cloneObject(*root->find("Root"));
  EXPECT_EQ(rootCopy->getComponent<Holder>()->target.get(), rootCopy->find("B1/Label"));
}

}  // namespace
