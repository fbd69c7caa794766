// The run-state record, the splash, the main menu and the shared loading bar.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/analytics/analytics_manager.h"
#include "game/game_components.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/core/service_locator.h"
#include "platform/services/config.h"
#include "platform/services/analytics_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/platform_components.h"
#include "platform/ui/ui_components.h"
#include "game/progress/loading_bar.h"
#include "game/progress/my_main_menu.h"
#include "game/progress/save_data.h"
#include "game/progress/splash.h"
#include "game/progress/tov_save_load.h"
#include "platform/ui/text.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

constexpr double kStep = 1.0 / 60.0;

class RecordingSdk : public engine::AnalyticsSdk {
 public:
  explicit RecordingSdk(std::vector<std::string>& ids) : ids_(ids) {}
  void initialize() override {}
  void sendDesignEvent(std::string_view id) override { ids_.emplace_back(id); }

 private:
  std::vector<std::string>& ids_;
};

// Scenes built in code: "Splash" (a bar and a Splash), "MyMainMenu" (a panel
// with a bar and a MyMainMenu) and "Next" (empty).
class SceneFlowTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::setAnalytics(std::make_unique<RecordingSdk>(events));
    engine.setSceneList({"Splash", "MyMainMenu", "Next"});
    engine.setSceneSource([this](const std::string& name) { return build(name); });
    auto manager = std::make_unique<engine::Object>("Analytics");
    manager->addComponent<AnalyticsManager>();
    engine.addToScene(std::move(manager));
  }
  void TearDown() override {
    engine::setAnalytics(nullptr);
    ProgressTest::TearDown();
  }

  std::unique_ptr<engine::Object> build(const std::string& name) {
    auto root = std::make_unique<engine::Object>();
    if (name == "Splash") {
      auto& bar = root->createChild("Bar")->addComponent<engine::Image>();
      bar.setFillAmount(startFill);
      auto& splash = root->createChild("Splash")->addComponent<Splash>();
      splash.fillBar = &bar;
      splash.TimeToLoad = timeToLoad;
    } else if (name == "MyMainMenu") {
      engine::Object* panel = root->createChild("Panel");
      panel->setActive(false);
      auto& bar = panel->createChild("Bar")->addComponent<engine::Image>();
      bar.setFillAmount(startFill);
      auto& menu = root->createChild("Menu")->addComponent<MyMainMenu>();
      menu.loadindPanel = panel;
      menu.fillBar = &bar;
    }
    return root;
  }

  engine::Image& bar() {
    engine::Object* o = engine.find(engine.activeSceneName() == "Splash" ? "Bar" : "Panel/Bar");
    return *o->getComponent<engine::Image>();
  }
  MyMainMenu& menu() { return *engine.find("Menu")->getComponent<MyMainMenu>(); }

  // Game time at which the scene stopped being `from`, or -1 within `limit` seconds.
  double timeSceneLeaves(const std::string& from, double limit) {
    while (engine.clock().time < limit) {
      engine.frame(kStep);
      if (engine.activeSceneName() != from) return engine.clock().time;
    }
    return -1;
  }

  engine::Engine engine;
  std::vector<std::string> events;
  float timeToLoad = 3;
  float startFill = 0;
};

TEST_F(SceneFlowTest, SplashWithoutLoadTimeMovesOnAtTheNextFrame) {
  for (float t : {0.0f, -2.0f}) {
    SCOPED_TRACE(t);
    timeToLoad = t;
    ASSERT_TRUE(engine.loadSceneNow("Splash"));
    engine.frame(kStep);
    EXPECT_EQ(bar().fillAmount(), 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "Splash");
    engine.frame(kStep);
    EXPECT_EQ(engine.activeSceneName(), "MyMainMenu");
  }
  EXPECT_EQ(logLinesContaining("is unusable; filling at once"), 1);  // the negative time only
}

TEST_F(SceneFlowTest, APrefilledBarIsResetBeforeItFills) {
  startFill = 0.7f;
  timeToLoad = 2;
  ASSERT_TRUE(engine.loadSceneNow("Splash"));
  engine.frame(kStep);
  EXPECT_NEAR(bar().fillAmount(), 0.5 * kStep, 1e-6);

  ASSERT_TRUE(engine.loadSceneNow("MyMainMenu"));
  engine.frame(kStep);
  menu().Play("Next");
  EXPECT_EQ(bar().fillAmount(), static_cast<float>(MyMainMenu::kLoadRate * kStep));
}

TEST_F(SceneFlowTest, TheSceneChangesOneFrameAfterTheBarIsFull) {
  struct Case {
    const char* screen;
    double expectedSeconds;
  };
  for (const Case c : {Case{"Splash", 2.0}, Case{"MyMainMenu", 4.0}}) {
    SCOPED_TRACE(c.screen);
    timeToLoad = 2;
    ASSERT_TRUE(engine.loadSceneNow(c.screen));
    engine.frame(kStep);
    const double start = engine.clock().time - kStep;  // the frame the routine started in
    if (std::string(c.screen) == "MyMainMenu") menu().Play("Next");
    const double left = timeSceneLeaves(c.screen, start + 10);
    ASSERT_GT(left, 0);
    // Full after expectedSeconds (give or take a frame of float rounding), changed a frame later.
    EXPECT_GE(left - start, c.expectedSeconds + kStep - 1e-9);
    EXPECT_LE(left - start, c.expectedSeconds + 2 * kStep + 1e-9);
    EXPECT_EQ(engine.activeSceneName(), c.screen == std::string("Splash") ? "MyMainMenu" : "Next");
  }
}

TEST_F(SceneFlowTest, AnUnknownTargetIsLoggedOnceAndTheMenuStays) {
  ASSERT_TRUE(engine.loadSceneNow("MyMainMenu"));
  engine.frame(kStep);
  menu().Play("Selection");
  EXPECT_TRUE(engine.find("Panel")->activeSelf());
  engine.runFor(8);
  EXPECT_EQ(engine.activeSceneName(), "MyMainMenu");
  EXPECT_EQ(logLinesContaining("Scene 'Selection' couldn't be loaded"), 1);
  EXPECT_EQ(menu().runningRoutines(), 0u);
  EXPECT_EQ(bar().fillAmount(), 1.0f);
}

TEST_F(SceneFlowTest, SplashSendsItsEventAndKeepsTheScreenAwake) {
  ASSERT_TRUE(engine.loadSceneNow("Splash"));
  EXPECT_TRUE(events.empty());
  engine.frame(kStep);
  EXPECT_EQ(events, std::vector<std::string>{"Scene:Splash0"});
  EXPECT_TRUE(engine.keepScreenAwake());
  engine.runFor(4);
  EXPECT_TRUE(engine.keepScreenAwake());  // for the rest of the run
}

TEST_F(SceneFlowTest, TheMenuEventNamesTheMenuWhicheverButtonWasPressed) {
  ASSERT_TRUE(engine.loadSceneNow("MyMainMenu"));
  engine.runFor(1);
  EXPECT_TRUE(events.empty());  // nothing at the menu's start
  menu().Play("Next");
  menu().Play("Selection");
  EXPECT_EQ(events, (std::vector<std::string>{"Scene:MyMainMenu1", "Scene:MyMainMenu1"}));
}

// The shipped scenes, run as the app runs them.
class ContentFlowTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::setAnalytics(nullptr);  // the real SDK, writing into this test's folder
    // The menu's promotion strip asks a loopback port, never the real host.
    std::string error;
    ASSERT_TRUE(config->loadFile(RUNWAY_TEST_FIXTURES "/promo/loopback_closed_port.json", error)) << error;
    // Everything the shipped scenes may hold, as the app registers it.
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    engine.setSceneList(loader.readSceneList());
    engine.setSceneSource(loader.source());
  }
  engine::ScopedService<engine::Config> config{std::make_unique<engine::Config>()};
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  engine::Engine engine;
};

TEST_F(ContentFlowTest, SplashAndMenuNeverTouchTheSaveFileTheSelectionLoadsIt) {
  // The consent scene comes first; from the splash on, these screens alone.
  ASSERT_EQ(loader.readFirstScene(), "Consent");
  ASSERT_TRUE(engine.loadSceneNow("Splash"));
  engine.runFor(5);
  ASSERT_EQ(engine.activeSceneName(), "MyMainMenu");
  ASSERT_NE(AnalyticsManager::Instance(), nullptr);

  engine::Object* play = engine.find("Canvas/PlayButton");
  ASSERT_NE(play, nullptr);
  play->getComponent<engine::Button>()->press();
  EXPECT_TRUE(engine.find("Canvas/LoadingPanel")->activeInHierarchy());
  engine.runFor(3.9);
  EXPECT_EQ(engine.activeSceneName(), "MyMainMenu");
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_FALSE(GameManager::Instance().Initialized);

  // The selection scene is the first screen that needs progress.
  engine.runFor(0.3);
  EXPECT_EQ(engine.activeSceneName(), "Selection");
  EXPECT_TRUE(fs::exists(savePath()));
  EXPECT_TRUE(GameManager::Instance().Initialized);
  // The SDK's offline queue holds one line per scene event.
  std::vector<std::string> ids;
  std::string queue = engine::testkit::bytesOnDisk(folder / "analytics_events.jsonl");
  for (std::size_t at = 0, end; (end = queue.find('\n', at)) != std::string::npos; at = end + 1)
    ids.push_back(nlohmann::json::parse(queue.substr(at, end - at))["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"Scene:Splash1", "Scene:MyMainMenu2", "Scene:Selection3"}));
}

// The frame that brings a contest in is drawn after the mode's start: its
// first picture shows the saved balance and the drawn opponent, never the
// scene file's placeholders.
TEST_F(ContentFlowTest, AContestScenesFirstFrameShowsTheSavedCoinsAndOpponent) {
  SaveData::Instance().Coins = 4321;
  SaveData::Instance().OpponentName = "Diana";
  Tov_SaveLoad::SaveProgress();
  for (const char* mode : {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"}) {
    SCOPED_TRACE(mode);
    resetRecords();  // each start reads the file afresh
    engine.loadScene(mode);
    engine.frame(1.0 / 60);
    ASSERT_EQ(engine.activeSceneName(), mode);
    auto text = [&](const char* path) { return engine.find(path)->getComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Canvas/TopBar/Coins/Count"), "4321");
    EXPECT_EQ(text("Canvas/TopBar/OpponentName"), "Diana");
  }
}

}  // namespace
}  // namespace progress_test
