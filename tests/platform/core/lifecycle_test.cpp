/*
 * Checks the order in which the engine calls its components' lifecycle steps, and how scene loads,
 * destruction and tree edits fit into a frame. Spy components write "<tag>:<step>" into a journal
 * owned by the test, which drives the engine with fixed steps through frame() and compares the
 * whole journal. The Lifecycle cases each get a new World; the scene tests build their scenes in
 * code through setSceneSource. The Tree tests look at sibling order, lookup and Ref directly,
 * without a journal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/singleton.h"
#include "spy.h"

using engine::Engine;
using engine::Object;
using testing_support::Spy;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct World {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;

  // The active flag is set while the object is still detached, so an object meant to be inactive
  // never enters the tree active. Ownership goes to the parent or, without one, to the scene; the
  // returned pointer is borrowed and ends with the object.
  Object* add(const std::string& name, Object* parent = nullptr, bool active = true) {
    auto o = std::make_unique<Object>(name);
    o->setActive(active);
    Object* raw = parent ? parent->addChild(std::move(o)) : engine.addToScene(std::move(o));
    return raw;
  }
  // Configured before it is attached, so its awake is recorded too.
  Spy& spy(Object* o, const std::string& tag) {
    auto s = std::make_unique<Spy>();
    s->tag = tag;
    s->journal = &journal;
    // The cast holds because the component handed over is the Spy made above.
    return static_cast<Spy&>(o->addComponent(std::move(s)));
  }
};

struct LifecycleCase {
  const char* name;
  // Gets a new World with an empty journal. The comparison comes before the World is destroyed, so
  // steps written by the engine's teardown are not part of the expected list.
  std::function<void(World&)> run;
  std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsHappenInOrder) {
  engine::setLogToStdout(false);
  World w;
  GetParam().run(w);
  EXPECT_EQ(w.journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"AwakeEnableThenStartBeforeFirstUpdate",
                      [](World& w) {
                        // awake and enable are written while the spy is being attached; start
                        // waits for the first frame and comes once, ahead of the first update.
                        w.spy(w.add("a"), "a");
                        w.engine.frame(kStep);
                        w.engine.frame(kStep);
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "a:update"}},
        LifecycleCase{"InactiveParentHoldsBackAwakeUntilActivated",
                      [](World& w) {
                        Object* p = w.add("p", nullptr, false);
                        w.spy(w.add("c", p), "c");
                        w.engine.frame(kStep);
                        // Splits the journal: a frame has already run under the inactive parent,
                        // and nothing may stand before this mark.
                        w.journal.push_back("--");
                        p->setActive(true);
                        w.engine.frame(kStep);
                      },
                      {"--", "c:awake", "c:enable", "c:start", "c:update"}},
        LifecycleCase{"DeactivatingParentDisablesChildrenAndStopsUpdates",
                      [](World& w) {
                        Object* p = w.add("p");
                        w.spy(w.add("c", p), "c");
                        w.engine.frame(kStep);
                        p->setActive(false);
                        w.engine.frame(kStep);
                        // Enables c again without a second awake or start, so the last frame adds
                        // an update only.
                        p->setActive(true);
                        w.engine.frame(kStep);
                      },
                      {"c:awake", "c:enable", "c:start", "c:update", "c:disable", "c:enable", "c:update"}},
        LifecycleCase{"ObjectCreatedDuringUpdateStartsNextFrame",
                      [](World& w) {
                        Spy& a = w.spy(w.add("a"), "a");
                        a.onUpdate = [&w](Spy& self) {
                          // clock().frame is already 1 inside the first frame() call, so b is made
                          // once. Its awake and enable are written at once, within a's update,
                          // while its start waits for the second frame and comes before a:update
                          // there, because a frame runs the starts it owes before its updates.
                          if (w.engine.clock().frame == 1) w.spy(w.add("b", &self.object()), "b");
                        };
                        w.engine.frame(kStep);
                        w.engine.frame(kStep);
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "b:awake", "b:enable", "b:start",
                       "a:update", "b:update"}},
        // Frames that find the tree as it was reuse their walk: each change between them must count.
        LifecycleCase{"SiblingsMovedBetweenFramesUpdateInTheirNewOrder",
                      [](World& w) {
                        w.spy(w.add("a"), "a");
                        Object* b = w.add("b");
                        w.spy(b, "b");
                        w.engine.frame(kStep);
                        w.journal.clear();
                        // Index 0 puts b ahead of a. The first frame walked the tree in the old
                        // order, so a walk reused unchanged would give a:update first.
                        b->setSiblingIndex(0);
                        w.engine.frame(kStep);
                      },
                      {"b:update", "a:update"}},
        LifecycleCase{"ComponentAddedBetweenFramesStartsNextFrame",
                      [](World& w) {
                        Object* a = w.add("a");
                        w.spy(a, "a");
                        w.engine.frame(kStep);
                        w.journal.clear();
                        // The object itself is already known from the first frame; only its list
                        // of components has changed, and that must be noticed too.
                        w.spy(a, "a2");
                        w.engine.frame(kStep);
                      },
                      {"a2:awake", "a2:enable", "a2:start", "a:update", "a2:update"}},
        LifecycleCase{"DestroyDuringUpdateIsCommittedAtFrameEnd",
                      [](World& w) {
                        Object* bObj = w.add("b");
                        // b's object was added first but a's spy is attached first. The expected
                        // list shows the difference: awake follows the order of attaching, start
                        // and update the order of the tree.
                        Spy& a = w.spy(w.add("a"), "a");
                        w.spy(bObj, "b");
                        // "a" sits after "b" in sibling order: b updates before being destroyed.
                        a.onUpdate = [&w, bObj](Spy&) {
                          if (w.engine.clock().frame == 1) w.engine.destroy(*bObj);
                        };
                        w.engine.frame(kStep);
                        w.engine.frame(kStep);
                      },
                      {"a:awake", "a:enable", "b:awake", "b:enable", "b:start", "a:start", "b:update",
                       "a:update", "b:disable", "b:destroy", "a:update"}},
        LifecycleCase{"DestroyedBeforeItsTurnDoesNotUpdate",
                      [](World& w) {
                        Spy& a = w.spy(w.add("a"), "a");
                        Object* bObj = w.add("b");
                        w.spy(bObj, "b");
                        // b has started by now, as starts come before updates, but its own update
                        // must be skipped: only the teardown waits for the end of the frame.
                        a.onUpdate = [&w, bObj](Spy&) { w.engine.destroy(*bObj); };
                        w.engine.frame(kStep);
                      },
                      {"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start", "a:update",
                       "b:disable", "b:destroy"}},
        LifecycleCase{"DestroyDisablesAtOnceThenTearsDownChildrenFirst",
                      [](World& w) {
                        Object* p = w.add("p");
                        w.spy(p, "p");
                        w.spy(w.add("c1", p), "c1");
                        w.spy(w.add("c2", p), "c2");
                        w.journal.clear();
                        // Disables go from the parent down, p, c1, c2, and destroys run the other
                        // way, c2, c1, p, so a parent is still there while its children are torn
                        // down. No start is expected, since p is destroyed before its first frame.
                        w.engine.destroy(*p);
                        w.engine.frame(kStep);
                      },
                      {"p:disable", "c1:disable", "c2:disable", "c2:destroy", "c1:destroy", "p:destroy"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Scenes of one spy per child: a child "" is named after the scene and
// tagged with its name, others are tagged "<scene>.<child>".
engine::SceneSource spyScenes(std::vector<std::string>& journal, std::vector<std::string> children) {
  // The source keeps its own copy of the child names but only a reference to the journal. The
  // journal must therefore outlive the engine holding the source; the tests declare it first, so
  // it is destroyed last.
  return [&journal, children](const std::string& name) {
    auto root = std::make_unique<Object>("root");
    for (const std::string& child : children) {
      // The root is not in a scene yet, so awake has not run when the tag and journal are set
      // below. That is why the journals can show "Two:awake" although the spy is set up after it
      // was added.
      auto& s = root->createChild(child.empty() ? name : child)->addComponent<Spy>();
      s.tag = child.empty() ? name : name + "." + child;
      s.journal = &journal;
    }
    return root;
  };
}

// Scene loads: the persistent object survives, the scene's components are torn down.
TEST(LifecycleScenes, SurvivorKeepsRunningAcrossLoads) {
  engine::setLogToStdout(false);
  testing_support::registerSpy();
  std::vector<std::string> journal;
  Engine engine;
  engine.setSceneList({"One", "Two"});
  engine.setSceneSource(spyScenes(journal, {""}));
  ASSERT_TRUE(engine.loadSceneNow("One"));
  Object* keeper = engine.addToScene(std::make_unique<Object>("keeper"));
  // Here the object is already in the scene, so the spy wakes inside addComponent, before it has
  // its tag and journal.
  auto& k = keeper->addComponent<Spy>();
  k.tag = "keeper";
  k.journal = &journal;
  // addToScene put keeper into scene One, whose objects are torn down by the next load; this call
  // is what takes it out of that.
  engine.dontDestroyOnLoad(*keeper);
  engine.frame(kStep);
  journal.clear();
  engine.loadScene("Two");
  EXPECT_EQ(engine.activeSceneName(), "One") << "the load waits for the end of the frame";
  engine.frame(kStep);
  EXPECT_EQ(engine.activeSceneName(), "Two");
  // The build index is the place in setSceneList counted from 0: One is 0, Two is 1.
  EXPECT_EQ(engine.activeSceneBuildIndex(), 1);
  engine.frame(kStep);
  // In both frames the scene's spy updates ahead of the persistent keeper, and keeper shows no
  // disable, destroy or second awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"One:update", "keeper:update", "One:disable", "One:destroy",
                                               "Two:awake", "Two:enable", "Two:start", "Two:update",
                                               "keeper:update"}));
  EXPECT_EQ(engine.find("keeper"), keeper);
}

// A component that loads a scene "now" from its update must not free the
// scene under the running frame: the components after it still update. The
// new scene's start steps run in that frame too, so the picture drawn after
// it shows what they set rather than the scene file's placeholders.
TEST(LifecycleScenes, LoadSceneNowDuringAFrameWaitsForTheFrameToEnd) {
  engine::setLogToStdout(false);
  testing_support::registerSpy();
  std::vector<std::string> journal;
  Engine engine;
  engine.setSceneList({"One", "Two"});
  engine.setSceneSource(spyScenes(journal, {"first", "second"}));
  ASSERT_TRUE(engine.loadSceneNow("One"));
  engine.frame(kStep);
  journal.clear();
  std::string sceneRightAfter;
  auto* first = engine.find("first")->getComponent<Spy>();
  first->onUpdate = [&](Spy&) {
    // During a frame, true means that the load was accepted, not that it is done: the name read on
    // the next line is still "One".
    EXPECT_TRUE(engine.loadSceneNow("Two"));
    sceneRightAfter = engine.activeSceneName();
  };
  engine.frame(kStep);
  EXPECT_EQ(sceneRightAfter, "One");
  EXPECT_EQ(engine.activeSceneName(), "Two");
  // The unload takes the last child first and finishes its disable and destroy before going to the
  // one ahead of it, unlike destroy() on a parent, which disables the whole subtree first. In the
  // new scene both spies are awake and enabled before the first start.
  EXPECT_EQ(journal, (std::vector<std::string>{"One.first:update", "One.second:update", "One.second:disable",
                                               "One.second:destroy", "One.first:disable", "One.first:destroy",
                                               "Two.first:awake", "Two.first:enable", "Two.second:awake",
                                               "Two.second:enable", "Two.first:start", "Two.second:start"}));
  EXPECT_TRUE(engine::logContains("called during a frame"));
  journal.clear();
  engine.frame(kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"Two.first:update", "Two.second:update"})) << "started once";
}

TEST(LifecycleScenes, UnknownSceneLogsAndStays) {
  engine::setLogToStdout(false);
  Engine engine;
  engine.setSceneList({"One"});
  // Builds a scene for whatever name it is given, so the refusal below can only come from the
  // scene list.
  engine.setSceneSource([](const std::string&) { return std::make_unique<Object>("root"); });
  ASSERT_TRUE(engine.loadSceneNow("One"));
  engine.loadScene("Nowhere");
  engine.frame(kStep);
  EXPECT_EQ(engine.activeSceneName(), "One");
  EXPECT_TRUE(engine::logContains("Scene 'Nowhere' couldn't be loaded"));
}

// Whether the name is unknown or its scene cannot be built, whoever shows the
// player a way on is told, once, after the frame; the scene stays.
TEST(LifecycleScenes, AFailedLoadIsToldAndTheSceneStays) {
  engine::setLogToStdout(false);
  for (const char* target : {"Nowhere", "Broken"}) {
    Engine engine;
    engine.setSceneList({"One", "Broken"});
    // "Broken" is in the scene list and fails only when the source gives back null, while
    // "Nowhere" is not in the list. The two targets thus fail for different reasons but must be
    // told alike.
    engine.setSceneSource([](const std::string& name) {
      return name == "Broken" ? nullptr : std::make_unique<Object>("root");
    });
    std::vector<std::string> told;
    engine.setSceneLoadFailedHandler([&told](const std::string& name) { told.push_back(name); });
    ASSERT_TRUE(engine.loadSceneNow("One"));
    engine.loadScene(target);
    engine.frame(kStep);
    // A second frame shows that the failed load is not told again.
    engine.frame(kStep);
    EXPECT_EQ(engine.activeSceneName(), "One") << target;
    EXPECT_EQ(told, std::vector<std::string>{target});
  }
}

// Claims the service slot when it wakes and keeps the answer in registered. Each scene in the test
// below brings its own Manager, so the second load makes two of them compete for the slot.
class Manager : public engine::Component, public engine::Service<Manager> {
 public:
  bool registered = false;

 protected:
  void awake() override { registered = claimService(*this); }
};

TEST(LifecycleScenes, DuplicateServiceDestroysItselfAndFirstSurvives) {
  engine::setLogToStdout(false);
  Engine engine;
  engine.setSceneList({"A", "B"});
  engine.setSceneSource([](const std::string&) {
    auto root = std::make_unique<Object>("root");
    root->createChild("Managers")->addComponent<Manager>();
    return root;
  });
  ASSERT_TRUE(engine.loadSceneNow("A"));
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->registered);
  engine.loadScene("B");
  engine.frame(kStep);
  // B is loaded at the end of the first frame; the second one lets the duplicate's destruction be
  // committed before the count.
  engine.frame(kStep);
  // The test never calls dontDestroyOnLoad, so the first manager outlives scene A through its
  // claim alone.
  EXPECT_EQ(Manager::Instance(), first);
  // Only one manager remains anywhere.
  auto all = engine.persistentRoot().getComponentsInChildren<Manager>(engine::Inactive::Include);
  // Inactive objects are included in both searches, so a duplicate that was merely switched off
  // would still be counted.
  auto inScene = engine.sceneRoot().getComponentsInChildren<Manager>(engine::Inactive::Include);
  EXPECT_EQ(all.size() + inScene.size(), 1u);
}

TEST(Tree, SiblingIndexAndCollectionOrder) {
  Engine engine;
  Object* p = engine.addToScene(std::make_unique<Object>("p"));
  for (const char* n : {"a", "b", "c"}) p->createChild(n)->addComponent<Spy>().tag = n;
  // -1 means the last place: a, b, c becomes b, c, a.
  p->find("a")->setSiblingIndex(-1);
  EXPECT_EQ(p->child(2)->name(), "a");
  p->find("a")->setSiblingIndex(0);
  // An index past the end also lands in the last place, so the order is a, b, c again.
  p->find("c")->setSiblingIndex(99);
  EXPECT_EQ(p->child(0)->name(), "a");
  EXPECT_EQ(p->child(2)->name(), "c");
  // An index outside the children gives null.
  EXPECT_EQ(p->child(3), nullptr);
  // Collection leaves out inactive objects unless it is given Inactive::Include, so two of the
  // three spies remain, in sibling order.
  p->find("b")->setActive(false);
  auto spies = p->getComponentsInChildren<Spy>();
  ASSERT_EQ(spies.size(), 2u);
  EXPECT_EQ(spies[0]->tag, "a");
  EXPECT_EQ(spies[1]->tag, "c");
  // ".." steps up to the parent, so this goes from c back to p and down to a.
  EXPECT_EQ(p->find("c/../a"), p->find("a"));
  // The path starts at p; the scene's root is not part of it.
  EXPECT_EQ(p->find("a")->path(), "p/a");
  EXPECT_EQ(engine.findObjectOfType<Spy>()->tag, "a");
}

TEST(Tree, RefBecomesNullWhenTargetIsDestroyed) {
  Engine engine;
  Object* o = engine.addToScene(std::make_unique<Object>("o"));
  // One Ref to a component and one to its object: a single destroy() of the object must clear
  // both.
  engine::Ref<Spy> ref(&o->addComponent<Spy>());
  engine::Ref<Object> objRef(o);
  engine.destroy(*o);
  EXPECT_TRUE(ref) << "destruction is committed at the end of the frame";
  engine.frame(kStep);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
}

}  // namespace
