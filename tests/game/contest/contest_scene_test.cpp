// The shipped contest scenes as a player meets them: where the ready prompt
// sits, and the ways out of a contest.

#include <gtest/gtest.h>

#include <string>

#include "game/shipped_scene_fixture.h"
#include "mode_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace contest_test {
namespace {

constexpr const char* kModes[] = {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"};

class ContestSceneTest : public game_test::ShippedSceneTest {
 protected:
  void open(const char* mode) {
    ASSERT_TRUE(engine.loadSceneNow(mode));
    engine.runFor(1.0);  // the model has slid in
  }
  // The four categories the ready prompt waits for, each with a free item.
  void dressRequired() {
    for (const char* c : {"Dress", "Hair", "NeckLace", "Bangels"}) {
      at("Canvas/Wardrobe/Categories/Content/" + std::string(c)).getComponent<engine::Button>()->press();
      tap("Canvas/Wardrobe/Strips/" + std::string(c) + "/Content/Item00");
    }
    engine.runFor(1.0);
  }

  ads_test::ScopedFakeAds fakeAds;
  FakeAds& ads = fakeAds.ads;
};

// Shoes and hems chosen after the prompt shows stay in sight.
TEST_F(ContestSceneTest, TheReadyPromptLeavesTheModelClear) {
  for (const char* mode : kModes) {
    SCOPED_TRACE(mode);
    open(mode);
    dressRequired();
    ASSERT_TRUE(shown("Canvas/Ready"));
    engine::Rect model{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& layer : at("Canvas/Stage/Player").children()) {
      const auto* picture = layer->getComponent<engine::Image>();
      if (!layer->activeInHierarchy() || !picture || picture->sprite.empty()) continue;
      const engine::Rect r = engine::geometryOf(*layer).screenBounds();
      model = {std::min(model.xMin, r.xMin), std::min(model.yMin, r.yMin), std::max(model.xMax, r.xMax),
               std::max(model.yMax, r.yMax)};
    }
    ASSERT_FALSE(model.empty());
    for (const char* part : {"Canvas/Ready", "Canvas/Ready/Submit"}) {
      const engine::Rect prompt = engine::geometryOf(at(part)).screenBounds();
      EXPECT_TRUE(prompt.intersect(model).empty())
          << part << " at " << prompt.xMin << ".." << prompt.xMax << " x " << prompt.yMin << ".." << prompt.yMax
          << " covers the model at " << model.xMin << ".." << model.xMax << " x " << model.yMin << ".."
          << model.yMax;
    }
    // A finger reaches it: the prompt submits.
    tap("Canvas/Ready/Submit");
    EXPECT_TRUE(shown("Canvas/Judgement"));
  }
}

// The home button and the back key ask first, then leave the way the
// result's Home does: the interstitial's notice and request, and the loading
// bar to the main menu.
TEST_F(ContestSceneTest, HomeButtonAndBackKeyLeaveThroughTheModesExit) {
  for (const char* mode : kModes) {
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(mode) + (byKey ? " by the back key" : " by the home button"));
      ads = FakeAds{};
      ads.interstitial = true;
      open(mode);
      if (byKey) key(engine::UiKey::Escape);
      else tap("Canvas/TopBar/Home");
      ASSERT_TRUE(shown("Canvas/LeaveDialog"));
      EXPECT_EQ(at("Canvas/LeaveDialog/Card/Title").getComponent<engine::Text>()->text, "Leave this contest?");
      EXPECT_EQ(engine.activeSceneName(), mode) << "nothing leaves before the answer";
      if (byKey) key(engine::UiKey::Enter);
      else tap("Canvas/LeaveDialog/Card/Yes");
      EXPECT_FALSE(shown("Canvas/LeaveDialog"));
      EXPECT_TRUE(shown("Canvas/AdNotice"));
      EXPECT_TRUE(shown("Canvas/LoadingPanel"));
      engine.runFor(0.55);
      EXPECT_EQ(ads.interstitialsShown, 1);
      engine.runFor(3.6);
      EXPECT_EQ(engine.activeSceneName(), "MyMainMenu");
    }
  }
}

// Stay, or back again, returns to the dressing; the judging keeps the back key.
TEST_F(ContestSceneTest, StayingOrTheJudgingKeepsTheContest) {
  open("FashionSagaMode");
  for (bool byKey : {false, true}) {
    tap("Canvas/TopBar/Home");
    ASSERT_TRUE(shown("Canvas/LeaveDialog"));
    if (byKey) key(engine::UiKey::Escape);
    else tap("Canvas/LeaveDialog/Card/No");
    EXPECT_FALSE(shown("Canvas/LeaveDialog"));
  }
  dressRequired();
  tap("Canvas/Ready/Submit");
  key(engine::UiKey::Escape);
  EXPECT_FALSE(shown("Canvas/LeaveDialog"));
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  engine.runFor(5);
  EXPECT_EQ(engine.activeSceneName(), "FashionSagaMode");
  EXPECT_EQ(ads.interstitialsShown, 0);
}

}  // namespace
}  // namespace contest_test
