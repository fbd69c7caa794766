// The analytics manager's creation step and the scene-start events.

#include "game/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics_sdk.h"

namespace {

// The record is kept apart from the SDK object, whose ownership passes to the engine, so a test
// can go on reading it.
struct SdkCalls {
  int initializations = 0;
  std::vector<std::string> ids;
};

class RecordingSdk : public engine::AnalyticsSdk {
 public:
  explicit RecordingSdk(SdkCalls& calls) : calls_(calls) {}
  void initialize() override { ++calls_.initializations; }
  // Stores a copy of the text, since a string_view does not keep the characters it points to
  // alive.
  void sendDesignEvent(std::string_view id) override { calls_.ids.emplace_back(id); }

 private:
  SdkCalls& calls_;
};

// What every scene controller does as its first step.
class SceneController : public engine::Component {
 protected:
  void start() override { AnalyticsManager::SendSceneEvent(); }
};

// Scenes by name; "WithManager" and "X"-scenes hold a controller, "WithManager"
// also an analytics manager.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::setAnalytics(std::make_unique<RecordingSdk>(calls));
    // The position in this list is the build index that ends up in the event id: Plain is 1, X1 is
    // 2 and X is 3.
    engine.setSceneList({"WithManager", "Plain", "X1", "X", "Empty"});
    engine.setSceneSource([](const std::string& name) {
      auto root = std::make_unique<engine::Object>();
      if (name == "WithManager") root->createChild("Analytics")->addComponent<AnalyticsManager>();
      if (name != "Empty") root->createChild("Controller")->addComponent<SceneController>();
      return root;
    });
  }
  // The recording SDK refers to the fixture's calls member, so it is removed before that member is
  // destroyed.
  void TearDown() override { engine::setAnalytics(nullptr); }

  void enter(const std::string& scene) {
    ASSERT_TRUE(engine.loadSceneNow(scene));
    // The controller sends its event from start(), so a frame has to run before the scene's event
    // is on record.
    engine.frame(1.0 / 60);
  }

  SdkCalls calls;
  engine::Engine engine;
};

// Name and index are joined directly: X1 at index 2 gives Scene:X12, which a scene X at index 12
// would give as well.
TEST_F(AnalyticsTest, TheIdIsSceneNameAndBuildIndexWithoutSeparators) {
  struct Case {
    const char* scene;
    const char* id;
  };
  // Of these scenes only WithManager creates a manager. It persists, and so sends the events of
  // the scenes entered afterwards.
  enter("WithManager");
  for (const Case c : {Case{"Plain", "Scene:Plain1"}, Case{"X1", "Scene:X12"},
                       Case{"X", "Scene:X3"}, Case{"WithManager", "Scene:WithManager0"}}) {
    enter(c.scene);
    EXPECT_EQ(AnalyticsManager::SceneEventId(), c.id);
    ASSERT_FALSE(calls.ids.empty());
    EXPECT_EQ(calls.ids.back(), c.id);
  }
}

TEST_F(AnalyticsTest, WithoutAManagerNothingIsSentAndTheSceneRunsOn) {
  enter("Plain");
  enter("X");
  EXPECT_TRUE(calls.ids.empty());
  EXPECT_EQ(calls.initializations, 0);
  EXPECT_EQ(engine.activeSceneName(), "X");
}

TEST_F(AnalyticsTest, ReturningToASceneSendsItsEventAgain) {
  // Four entries give four events in order. Plain appears twice, so events are not filtered by
  // what was sent before.
  enter("WithManager");
  enter("Plain");
  enter("X");
  enter("Plain");
  EXPECT_EQ(calls.ids, (std::vector<std::string>{"Scene:WithManager0", "Scene:Plain1", "Scene:X3",
                                                 "Scene:Plain1"}));
}

TEST_F(AnalyticsTest, ALaterManagerInitialisesTheSdkOnceMoreAndDisappears) {
  enter("WithManager");
  AnalyticsManager* first = AnalyticsManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(calls.initializations, 1);
  // The registered manager has moved under the persistent root, which is what lets it outlast its
  // scene.
  EXPECT_EQ(&first->object(), engine.persistentRoot().find("Analytics"));

  enter("WithManager");  // a second copy meets the registered one
  // The copy initialises the SDK before it gives way to the registered manager, hence 2 calls but
  // still one manager.
  EXPECT_EQ(calls.initializations, 2);
  EXPECT_EQ(AnalyticsManager::Instance(), first);
  EXPECT_EQ(engine.persistentRoot().getComponentsInChildren<AnalyticsManager>().size(), 1u);
  EXPECT_EQ(engine.sceneRoot().getComponentsInChildren<AnalyticsManager>().size(), 0u);
  // The scene's own event went through the registered manager, once.
  EXPECT_EQ(calls.ids, (std::vector<std::string>{"Scene:WithManager0", "Scene:WithManager0"}));
}

TEST_F(AnalyticsTest, AManagerBeingDestroyedSendsNothing) {
  enter("WithManager");
  AnalyticsManager* manager = AnalyticsManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Destruction completes at the end of the frame. The first send meets a manager on its way out
  // and the second finds none, so the only event is the one from entering the scene.
  engine.destroy(manager->object());
  AnalyticsManager::SendSceneEvent();  // still there until the end of the frame, but going
  engine.frame(1.0 / 60);
  EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
  AnalyticsManager::SendSceneEvent();
  EXPECT_EQ(calls.ids, std::vector<std::string>{"Scene:WithManager0"});
}

TEST_F(AnalyticsTest, LogDesignEventSendsTheGivenIdAsItIs) {
  enter("WithManager");
  // No Scene: prefix or index is added, and the space and the colon pass through unchanged.
  AnalyticsManager::Instance()->LogDesignEvent("Custom: id 7");
  EXPECT_EQ(calls.ids.back(), "Custom: id 7");
}

}  // namespace
