/*
 * Checks the way from scene files to a tree of objects: JSON is read, prefabs, base scenes and
 * data files are composed into one scene, objects and components are built, and references are
 * resolved last. A bad file ends in a SceneError that carries the file, the JSON path and what was
 * expected there. The fixture registers the component types before each test, since scenes name
 * them as text. Later tests run the same loader behind an engine, in slices and from a second
 * thread, and compare dumped trees with those of a whole build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <typeindex>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/threads.h"
#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_components.h"
#include "support/tree_dump.h"

using engine::Object;
using engine::SceneError;
using engine::SceneLoader;
using json = nlohmann::json;

namespace {

// The enumerators must stay in the order of the names given for them below.
enum class Mode { Slow, Fast };

}  // namespace

template <>
struct engine::EnumNames<Mode> {
  // A name belongs to the enumerator at the same position: Slow is 0 and Fast is 1. Scenes write
  // the name, not the number.
  static constexpr const char* names[] = {"Slow", "Fast"};
};

namespace {

// Has settings of many kinds, so one type serves for testing numbers, text, enums, lists, vectors
// and references. The initialisers double as the declared defaults that a test reads back.
class Holder : public engine::Component {
 public:
  int count = 3;
  float speed = 0.5f;
  std::string label = "none";
  Mode mode = Mode::Slow;
  std::vector<bool> flags;
  engine::Vec3 where{};
  engine::Ref<Object> target;
  // Written in a scene as an object's path like target, but the object found there must also carry
  // a Holder, or the scene is refused.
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

// Types that play roles: FirstKeeper and SecondKeeper are each a "Keeper";
// FirstKeeper and ThirdKeeper are each a "Quiet", which ThirdKeeper cannot bump.
template <int N>
class Keeper : public engine::Component {
 public:
  int count = 0;
  std::string label = "none";
  // Counts its calls, so a test can tell which keeper a button press reached.
  void bump() { ++count; }

  static void describe(engine::TypeBuilder<Keeper>& t) {
    t.setting("count", &Keeper::count).setting("label", &Keeper::label);
    // The third type goes without the operation. A binding to bump through the role Quiet must
    // therefore fail, although FirstKeeper, which plays it too, has one.
    if constexpr (N != 3) t.operation("bump", &Keeper::bump);
  }
};

// Counts its instances and descriptions: describing a type makes one (for
// its defaults), and that waits until a lookup returns the type.
class Counted : public engine::Component {
 public:
  // Shared by all instances, including the one made to read the defaults, so a test has to set
  // both counters back before it counts.
  static inline int made = 0;
  static inline int described = 0;
  int level = 2;
  Counted() { ++made; }
  static void describe(engine::TypeBuilder<Counted>& t) {
    ++described;
    t.setting("level", &Counted::level);
  }
};

// Gives each test the registered types and a loader on the fixture folder. The registry is shared
// by the process, so registering again replaces the entries of the test before.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::registerComponent<Holder>("Holder");
    // The list names the roles the type plays. A scene may bind to a role or hold a placeholder
    // for it instead of naming the type.
    engine::registerComponent<Keeper<1>>("FirstKeeper", {"Keeper", "Quiet"});
    engine::registerComponent<Keeper<2>>("SecondKeeper", {"Keeper"});
    engine::registerComponent<Keeper<3>>("ThirdKeeper", {"Quiet"});
    engine::registerUiComponents();
  }
  // The macro is a string literal set by the build, so the two literals join into one path.
  SceneLoader loader{RUNWAY_TEST_FIXTURES "/content"};
};

// An enum's default is kept as its name, in the form a scene would write it, and not as a number.
TEST_F(SceneLoaderTest, DeclaredDefaultsComeFromTheMemberInitialisers) {
  const engine::ComponentType* t = engine::componentTypes().find("Holder");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->findSetting("count")->defaultValue, 3);
  EXPECT_EQ(t->findSetting("mode")->defaultValue, "Slow");
  EXPECT_EQ(t->findSetting("target")->kind, "object");
}

TEST_F(SceneLoaderTest, ATypeIsDescribedOnceWhenALookupFirstReturnsIt) {
  using Lookup = std::function<const engine::ComponentType*()>;
  // Three ways to the same type, each of which must trigger the description by itself when it
  // comes first.
  const std::vector<std::pair<const char*, Lookup>> lookups = {
      {"by name", [] { return engine::componentTypes().find("Counted"); }},
      {"by C++ type", [] { return engine::componentTypes().find(std::type_index(typeid(Counted))); }},
      {"by role", [] {
         const auto players = engine::componentTypes().playing("Tally");
         // Calling front() on an empty vector is undefined, so a role nobody plays gives null and
         // the test fails on its own check.
         return players.empty() ? nullptr : players.front();
       }},
  };
  for (const auto& [how, lookup] : lookups) {
    SCOPED_TRACE(how);
    // Reset before the type is registered, so that an instance made by registering would be
    // counted too.
    Counted::made = Counted::described = 0;
    // Registered again each round: a type replaced is described afresh.
    engine::registerComponent<Counted>("Counted", {"Tally"});
    // A lookup that finds nothing must not describe the types it passed over.
    EXPECT_EQ(engine::componentTypes().find("NoSuchType"), nullptr);
    EXPECT_EQ(Counted::made + Counted::described, 0) << "registered, not yet looked up";
    const engine::ComponentType* t = lookup();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->findSetting("level"), nullptr);
    EXPECT_EQ(t->findSetting("level")->defaultValue, 2);
    // The second lookup returns the same entry, and the count of one below shows that it did not
    // describe the type again.
    EXPECT_EQ(lookup(), t);
    EXPECT_EQ(Counted::described, 1);
  }
}

// The scene holds two instances of one prefab under Root. B1 keeps the prefab's count of 1 and
// label "badge", while B2 brings its own 7 and "second", so settings of one instance must not leak
// into the other.
TEST_F(SceneLoaderTest, BuildsPrefabsWithOverridesAndResolvesReferences) {
  auto root = loader.buildScene("Demo");
  Object* b1 = root->find("Root/B1");
  Object* b2 = root->find("Root/B2");
  // Stops the test here if either is missing, since the lines below use both pointers.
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
  // This reference comes from outside the prefab and reaches a child that exists only once the
  // prefab is expanded.
  EXPECT_EQ(root->find("Root")->getComponent<Holder>()->target.get(), b1->find("Label"));
  EXPECT_EQ(root->find("Root")->getComponent<Holder>()->mode, Mode::Fast);
  EXPECT_EQ(loader.readSceneList(), (std::vector<std::string>{"Demo", "Other"}));
}

// One broken scene and the error it must give. The name becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores.
struct BadScene {
  const char* name;
  json scene;
  const char* path;      // expected JSON path in the message
  const char* expected;  // expected wording
  // The file the error must name. It differs where the fault lies in a prefab or in a base scene,
  // not in the scene that uses it.
  const char* file = "scenes/Bad.json";
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of BadScene.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

class BadScenes : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// The scene comes from memory and the file name passed along is only the label errors carry. The
// path must match exactly, while the wording need only occur in the message.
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

// Wraps one binding in a scene with a single button, so its errors point to
// /objects/0/components/0/onClick/0. The arrays are spelled out because nlohmann turns a braced
// list of pairs that start with a string into an object.
json pressing(json binding) {
  return {{"objects", json::array({{{"name", "A"},
                                   {"components", json::array({{{"type", "Button"},
                                                                {"onClick", json::array({binding})}}})}}})}};
}

// Puts a component list on a single object A, so the first component's errors start at
// /objects/0/components/0.
json obj(json components) { return {{"objects", json::array({{{"name", "A"}, {"components", components}}})}}; }

// The cases run from plain mistakes in one file, through references and prefab merging, to patches
// on a base scene. Those with members of the wrong type are given as JSON text, so the odd shape
// stays visible. Positions count from 0: the panel has two Holders, so index 2 is the first one
// past the end. Files that nest or build on themselves end at the depth limit instead of recursing
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"NoObjectList", json::object(), "/objects", "a list of objects"},
        BadScene{"DataNotAnObject", {{"data", "wardrobe"}, {"objects", json::array()}}, "/data", "a data file per kind"},
        BadScene{"DataOfAnUnknownKind", {{"data", {{"nope", "X"}}}, {"objects", json::array()}}, "/data/nope",
                 "a kind of data file the game reads"},
        BadScene{"MissingName", {{"objects", json::array({json::object()})}}, "/objects/0/name", "object name"},
        BadScene{"SlashInName", {{"objects", json::array({{{"name", "a/b"}}})}}, "/objects/0/name", "without '/'"},
        BadScene{"UnknownObjectKey", {{"objects", json::array({{{"name", "a"}, {"posx", 1}}})}}, "/objects/0/posx", "object keys"},
        BadScene{"BadPosition", {{"objects", json::array({{{"name", "a"}, {"pos", "left"}}})}}, "/objects/0/pos", "[x, y, z]"},
        BadScene{"UnknownType", obj(json::array({{{"type", "Nope"}}})), "/objects/0/components/0/type", "a registered component type"},
        BadScene{"UnknownSetting", obj(json::array({{{"type", "Holder"}, {"cuont", 1}}})), "/objects/0/components/0/cuont", "count, speed"},
        BadScene{"WrongSettingType", obj(json::array({{{"type", "Holder"}, {"count", "3"}}})), "/objects/0/components/0/count", "an integer"},
        BadScene{"WrongEnumName", obj(json::array({{{"type", "Holder"}, {"mode", "Medium"}}})), "/objects/0/components/0/mode", "\"Slow\" \"Fast\""},
        BadScene{"WrongListElement", obj(json::array({{{"type", "Holder"}, {"flags", {true, 1}}}})), "/objects/0/components/0/flags/1", "true or false"},
        BadScene{"PlaceholderNoSceneMadeConcrete", obj(json::array({{{"type", "Keeper"}}})),
                 "/objects/0/components/0/type", "Keeper is a role: a scene based on this one names the type"},
        BadScene{"BindingToNoTypeOrRole", pressing({{"component", "Nope"}, {"operation", "bump"}}),
                 "/objects/0/components/0/onClick/0", "a registered component type or role"},
        BadScene{"BindingToAnOperationOneTypeOfTheRoleLacks", pressing({{"component", "Quiet"}, {"operation", "bump"}}),
                 "/objects/0/components/0/onClick/0", "an operation of Quiet (ThirdKeeper has none)"},
        BadScene{"DanglingReference", obj(json::array({{{"type", "Holder"}, {"target", "A/Missing"}}})), "/objects/0/components/0/target", "existing object"},
        BadScene{"ReferenceWithoutComponent",
                 {{"objects", json::array({{{"name", "A"},
                                            {"components", json::array({{{"type", "Holder"}, {"peer", "./Plain"}}})},
                                            {"children", json::array({{{"name", "Plain"}}})}}})}},
                 "/objects/0/components/0/peer", "has the referenced component"},
        BadScene{"UnknownPrefab", {{"objects", json::array({{{"prefab", "Nope"}}})}}, "/objects/0/prefab", "a prefab under prefabs/"},
        BadScene{"SelfNestingPrefab", {{"objects", json::array({{{"prefab", "Loop"}}})}}, "", "nested less than 16 deep", "prefabs/Loop.json"},
        // Prefab merging with members of the wrong type.
        BadScene{"OverrideBesideANumberName",
                 json::parse(R"({"objects":[{"prefab":"P","name":"A","children":[{"name":5}],"overrides":{"x":{}}}]})"),
                 "/objects/0/overrides/x", "the path of a child of prefab P"},
        BadScene{"OverrideIntoChildrenThatAreAnObject",
                 json::parse(R"({"objects":[{"prefab":"P","name":"A","children":[{"name":"B","children":{}}],"overrides":{"B":{"children":[{}]}}}]})"),
                 "/objects/0/children/0/children", "a list of objects"},
        BadScene{"ComponentAddedToAPrefabWhoseComponentsAreAnObject",
                 json::parse(R"({"objects":[{"prefab":"ComponentsObject","name":"A","components":[{"type":"Holder"}]}]})"),
                 "/components", "a list of components", "prefabs/ComponentsObject.json"},
        BadScene{"OverrideNotAnObject", json::parse(R"({"objects":[{"prefab":"Badge","name":"A","overrides":{"Label":[1]}}]})"),
                 "/objects/0/overrides/Label", "an object"},
        BadScene{"InstanceComponentsNotAList", json::parse(R"({"objects":[{"prefab":"P","name":"A","components":{}}]})"),
                 "/objects/0/components", "a list of components"},
        // Patches of a scene based on another.
        BadScene{"RemoveMissingChild", json::parse(R"({"base":"ContestBase","remove":["Canvas/Nope"]})"), "/remove/0",
                 "the path of a child of scene ContestBase"},
        BadScene{"ReplaceWithNonObject", json::parse(R"({"base":"ContestBase","replace":{"Canvas/Extra":3}})"),
                 "/replace/Canvas/Extra", "an object"},
        BadScene{"ComponentPositionPastTheLast",
                 json::parse(R"({"base":"ContestBase","overrides":{"Canvas/Panel":{"components":[{"type":"Holder","index":2}]}}})"),
                 "/overrides/Canvas/Panel/components/0", "a Holder component at position 2 on the object being patched (it has 2)"},
        BadScene{"NegativeComponentPosition",
                 json::parse(R"({"base":"ContestBase","overrides":{"Canvas/Panel":{"components":[{"type":"Holder","index":-1}]}}})"),
                 "/overrides/Canvas/Panel/components/0/index", "the position among components of this type"},
        BadScene{"PatchesWithoutABase", json::parse(R"({"objects":[],"remove":["A"]})"), "/base", "the scene these patches apply to"},
        BadScene{"UnknownBase", json::parse(R"({"base":"Nope"})"), "/base", "a scene under scenes/"},
        BadScene{"BaseOutsideScenes", json::parse(R"({"base":"../prefabs/P"})"), "/base", "a scene under scenes/"},
        BadScene{"SelfBasedScene", json::parse(R"({"base":"SelfBase"})"), "/base", "less than 16 deep", "scenes/SelfBase.json"}),
    [](const auto& p) { return std::string(p.param.name); });

// Keeps the order of the components, so a place in the result is the position that "index" means
// in a patch. Other component types are skipped, and the objects keep ownership.
std::vector<Holder*> holdersOn(Object* o) {
  std::vector<Holder*> out;
  for (const auto& c : o->components())
    if (auto* h = dynamic_cast<Holder*>(c.get())) out.push_back(h);
  return out;
}

// A scene based on another: the base's tree with children removed, replaced in
// place, patched by component type and position, and new objects appended.
// A scene names a data file per kind; the reader registered for the kind
// writes it into the composed scene before it is built.
TEST_F(SceneLoaderTest, DataFilesAreReadIntoTheSceneByTheirKindsReader) {
  std::string named;
  // The reader gets the composed scene to change, the parsed data file, that file's label and the
  // scene's label.
  engine::registerSceneData("notes", [&named](json& composed, const json& data, const std::string& file,
                                              const std::string& scene) {
    // Points into the composed scene, so a write through it changes what is built afterwards.
    json* a = engine::findComposedObject(composed, "A/B");
    // On failure this leaves only the reader, not the test; the name check after the build then
    // fails as well.
    ASSERT_NE(a, nullptr);
    (*a)["name"] = data["label"];
    named = file + " for " + scene;
  });
  const json scene = {{"data", {{"notes", "Hello"}}},
                      {"objects", json::array({{{"name", "A"}, {"children", json::array({{{"name", "B"}}})}}})}};
  auto root = loader.buildFromJson(scene, "scenes/Noted.json");
  EXPECT_EQ(root->child(0)->child(0)->name(), "from the data file");
  // The kind is the folder and the value is the file: "notes" with "Hello" gives notes/Hello.json.
  EXPECT_EQ(named, "notes/Hello.json for scenes/Noted.json");
  try {
    loader.buildFromJson({{"data", {{"notes", "Missing"}}}, {"objects", json::array()}}, "scenes/Noted.json");
    ADD_FAILURE() << "built with a missing data file";
  } catch (const SceneError& e) {
    // A missing file is reported at the place in the scene that asks for it.
    EXPECT_EQ(e.jsonPath(), "/data/notes");
    EXPECT_NE(e.expected().find("a file under notes/"), std::string::npos) << e.what();
  }
}

// The derived scene drops Canvas/Extra, replaces the middle child of the strip, patches the
// panel's second Holder and adds new objects.
TEST_F(SceneLoaderTest, SceneBasedOnAnotherIsPatched) {
  auto root = loader.buildScene("Derived");
  EXPECT_EQ(root->find("Canvas/Extra"), nullptr);
  Object* strip = root->find("Canvas/Strip");
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->childCount(), 3u);
  EXPECT_EQ(strip->child(1)->name(), "B1") << "a replaced child keeps its place and its name";
  EXPECT_EQ(strip->child(1)->localPosition, (engine::Vec3{5, 0, 0}));
  EXPECT_EQ(strip->child(2)->getComponent<Holder>(), nullptr);
  EXPECT_NE(strip->child(2)->find("Label")->getComponent<Holder>(), nullptr);
  Object* panel = root->find("Canvas/Panel");
  auto holders = holdersOn(panel);
  // Still two: the patch changed an existing Holder instead of adding a third.
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[0]->count, 1);
  EXPECT_EQ(holders[1]->count, 9) << "the second Holder, matched by position";
  EXPECT_EQ(holders[1]->target.get(), strip->child(0)) << "its other settings are the base's";
  EXPECT_NE(root->find("Canvas/Panel/Added"), nullptr);
  // New objects go after those of the base, so the last child of the root is the added one.
  EXPECT_EQ(root->child(root->childCount() - 1)->name(), "Top");

  // Built from the same loader, which keeps parsed files between loads. Had the patches been
  // written into the kept base, Extra would be gone and the count would be 9, not 2.
  auto base = loader.buildScene("ContestBase");
  EXPECT_NE(base->find("Canvas/Extra"), nullptr) << "the base itself is untouched";
  EXPECT_EQ(holdersOn(base->find("Canvas/Panel"))[1]->count, 2);
}

// A base holds a component under a role and binds a button to the role; the
// scene built on it names the type, which keeps the base's settings and
// takes the presses. A concrete component of the role is never retyped.
TEST_F(SceneLoaderTest, APlaceholderForARoleTakesTheTypeTheDerivedSceneNames) {
  auto root = loader.buildScene("RoleDerived");
  Object* keeper = root->find("Canvas/Keeper");
  ASSERT_NE(keeper, nullptr);
  // The placeholder was turned into the named type and not joined by a further component.
  ASSERT_EQ(keeper->components().size(), 2u);
  auto* second = keeper->getComponent<Keeper<2>>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->count, 4) << "the base's setting";
  EXPECT_EQ(second->label, "derived") << "the derived scene's setting";
  EXPECT_EQ(keeper->getComponent<Keeper<1>>()->label, "concrete");
  EXPECT_EQ(keeper->getComponent<Keeper<1>>()->count, 0);
  // The button's binding names only the role, which both keepers on the object play.
  root->find("Canvas/Press")->getComponent<engine::Button>()->press();
  EXPECT_EQ(second->count, 5) << "the binding to the role called the concrete type";
  EXPECT_EQ(keeper->getComponent<Keeper<1>>()->count, 0) << "one call, on the last component playing the role";
}

// Files written for one test under a folder of its own (other test runs share /tmp).
struct TempContent {
  std::filesystem::path dir;
  TempContent() {
    // The process id keeps parallel runs apart and the test's name keeps the tests of one run
    // apart.
    dir = std::filesystem::temp_directory_path() /
          ("runway-content-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
  }
  ~TempContent() { std::filesystem::remove_all(dir); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // loader can read it right away.
  void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
};

// Outside files that would abort or overflow the stack give a clear error, and a
// scene that fails while the game runs leaves it in the scene it was in.
TEST_F(SceneLoaderTest, HostileFilesFailCleanly) {
  TempContent content;
  // The number 1e999 is too large for a double, which the parser refuses. The file therefore
  // counts as invalid JSON even though the scene list itself is in order.
  content.write("scenes/index.json", R"({"scenes":["Good","Huge","Deep"], "x": 1e999})");
  content.write("scenes/Good.json", R"({"objects":[{"name":"A"}]})");
  content.write("scenes/Huge.json", R"({"objects":[{"name":"A","pos":[1e999,0]}]})");
  // The brackets match, so this is well-formed JSON. Only its depth is wrong: 100000 levels
  // against a limit of 32, in a key that has nothing to do with building.
  content.write("scenes/Deep.json", R"({"objects":[{"name":"A","comment":)" + std::string(100000, '[') +
                                        std::string(100000, ']') + "}]}");
  SceneLoader hostile(content.dir);
  struct Case {
    std::function<void()> load;
    const char* file;
    const char* expected;
  } cases[] = {
      {[&] { hostile.readSceneList(); }, "scenes/index.json", "valid JSON"},
      {[&] { hostile.buildScene("Huge"); }, "scenes/Huge.json", "valid JSON"},
      {[&] { hostile.buildScene("Deep"); }, "scenes/Deep.json", "nested at most 32 levels deep, found it nests deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    try {
      c.load();
      // Reached only when nothing was thrown. It records the failure and lets the other cases run.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const SceneError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  engine::Engine e;
  e.setSceneList({"Good", "Huge", "Deep"});
  e.setSceneSource(hostile.source());
  // A good scene has to be active first, so that the last check can tell staying in it from having
  // none.
  ASSERT_TRUE(e.loadSceneNow("Good"));
  EXPECT_FALSE(e.loadSceneNow("Huge"));
  EXPECT_FALSE(e.loadSceneNow("Deep"));
  EXPECT_EQ(e.activeSceneName(), "Good");
}

// Values past a limit are cut to it and keep their sign: 50020 becomes 8192, -1000 becomes -64 and
// -1e9 becomes -100000. The 700 beside them stays as it is, and the scene still loads.
TEST_F(SceneLoaderTest, SizesAndScalesPastSaneLimitsAreClampedWithALogLine) {
  auto root = loader.buildFromJson(
      json::parse(R"({"objects":[{"name":"A","size":[700,50020],"scale":[1,-1000,1],"pos":[0,0,-1e9]}]})"),
      "scenes/Big.json");
  Object* a = root->find("A");
  EXPECT_EQ(a->size, (engine::Vec2{700, 8192}));
  EXPECT_EQ(a->localScale, (engine::Vec3{1, -64, 1}));
  EXPECT_EQ(a->localPosition.z, -100000);
  EXPECT_TRUE(engine::logContains("scenes/Big.json: at /objects/0/size: values past 8192"));
}

// Parsed files are kept between loads, yet a file changed on disk is read again.
TEST_F(SceneLoaderTest, ChangedPrefabIsReadAgain) {
  TempContent content;
  content.write("scenes/S.json", R"({"objects":[{"prefab":"Item","name":"A"},{"prefab":"Item","name":"B"}]})");
  content.write("prefabs/Item.json", R"({"name":"Item","components":[{"type":"Holder","count":1}]})");
  // The same loader serves both builds; a new one would have nothing kept and would prove nothing.
  SceneLoader cached(content.dir);
  EXPECT_EQ(cached.buildScene("S")->find("B")->getComponent<Holder>()->count, 1);
  // The new text is one character longer, so the file's size changes even where both writes get
  // the same time stamp.
  content.write("prefabs/Item.json", R"({"name":"Item","components":[{"type":"Holder","count":22}]})");
  EXPECT_EQ(cached.buildScene("S")->find("A")->getComponent<Holder>()->count, 22);
}

TEST_F(SceneLoaderTest, InvalidJsonNamesTheFile) {
  engine::Engine e;
  e.setSceneList({"Broken"});
  // The loader is a temporary and gone before the scene is loaded, so the source it returns must
  // not refer back to it.
  e.setSceneSource(SceneLoader(RUNWAY_TEST_FIXTURES "/content").source());
  EXPECT_FALSE(e.loadSceneNow("Broken"));
  EXPECT_TRUE(engine::logContains("Scene file error: scenes/Broken.json: at /: expected valid JSON"));
}

// The copied tree holds its own Label, and the copied Holder must point to that one. A target
// still in the original tree would tie the copy to an object that may be destroyed first.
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

// A scene built a few objects a frame (ahead of its load, by the engine's
// work ahead) is the tree a whole build makes, references included; until
// it is whole nothing of it is live or in the engine's scene.
TEST_F(SceneLoaderTest, ASceneBuiltInSlicesIsTheTreeOfAWholeBuild) {
  engine::Engine e;
  // The tree of a whole build is the yardstick for the sliced builds below. It is a dump, so it
  // does not depend on the tree staying alive.
  const auto whole = testing_support::dumpTree(*loader.buildScene("Demo"));
  ASSERT_EQ(whole["children"][0]["children"][0]["name"], "B1") << "children in the file's order";
  struct Case {
    std::size_t slice;
    int frames;  // Demo has five objects; the last slice also resolves the references
  };
  // The frames are the five objects divided by the slice, rounded up: slices of 2 build 2, 2 and
  // 1, which makes 3 frames. A slice larger than the scene still takes one.
  for (const Case c : {Case{1, 5}, Case{2, 3}, Case{4, 2}, Case{5, 1}, Case{100, 1}}) {
    SCOPED_TRACE(c.slice);
    engine::SceneBuild build(loader, "Demo");
    int frames = 0;
    // Called once per frame until it returns true, which step does when the tree is whole.
    e.setAheadWork([&] {
      ++frames;
      return build.step(c.slice);
    });
    // Capped at ten frames, so a build that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 10 && e.aheadWorkPending(); ++i) {
      e.frame(1.0 / 60);
      // Built objects must not be found through the engine while the build goes on, not even after
      // the last slice.
      EXPECT_EQ(e.find("Root"), nullptr);
    }
    EXPECT_EQ(frames, c.frames);
    ASSERT_TRUE(build.whole());
    EXPECT_EQ(build.objectsBuilt(), 5u);
    auto tree = build.take();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->find("Root")->activeInHierarchy()) << "a detached tree wakes nothing";
    EXPECT_EQ(testing_support::dumpTree(*tree).dump(1), whole.dump(1));
    // The first take handed over the ownership, so there is nothing left to give.
    EXPECT_EQ(build.take(), nullptr);
  }
  // Part-built: the references wait for the last object, even ones that point back.
  engine::SceneBuild part(loader, "Demo");
  // Four of the five objects are built, so the step reports that work remains.
  EXPECT_FALSE(part.step(4));
  // Builds the fifth object and resolves the references before handing the tree over.
  auto tree = part.take();
  EXPECT_EQ(tree->find("Root")->getComponent<Holder>()->target.get(), tree->find("Root/B1/Label"));
  EXPECT_EQ(testing_support::dumpTree(*tree).dump(1), whole.dump(1)) << "taking a part-built tree finishes it";
}

// A scene built ahead is read and composed on another thread while the frames
// go on, then built on the main thread from what came back: the same tree,
// prefabs read once and shared with the loader's own builds meanwhile.
TEST_F(SceneLoaderTest, ASceneComposedOnAnotherThreadBuildsTheTreeOfAWholeBuild) {
  // Without threads the game composes in the frame, and a second thread here would never start.
  if (!engine::kHasThreads) GTEST_SKIP() << "this build starts no threads";
  engine::Engine e;
  const auto whole = testing_support::dumpTree(*loader.buildScene("Demo"));
  // Several rounds give the two threads more chances to meet in the loader's shared files.
  for (int round = 0; round < 4; ++round) {
    // The launch policy forces a real thread; a deferred call would only run inside get(), after
    // the other build was done. Both threads use the fixture's one loader.
    auto composing = std::async(std::launch::async, [this] { return engine::SceneBuild::compose(loader, "Demo"); });
    const auto meanwhile = testing_support::dumpTree(*loader.buildScene("Demo"));
    // Waits for the thread and rethrows here what compose may have thrown. From this point the
    // build works on the composed scene it was given, on the main thread.
    engine::SceneBuild build(loader, composing.get(), engine::SceneBuild::fileLabel("Demo"));
    // No step was called, so take does the whole build at once.
    EXPECT_EQ(testing_support::dumpTree(*build.take()).dump(1), whole.dump(1)) << "round " << round;
    EXPECT_EQ(meanwhile.dump(1), whole.dump(1)) << "round " << round;
  }
}

}  // namespace
