// The contest scenes as the judging and the result lay them out: nothing of
// the show covers what the player is there to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/geometry.h"

namespace {

const char* const kModes[] = {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"};

engine::Rect boundsOf(engine::Object& root, const std::string& path) {
  engine::Object* o = root.find(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? engine::geometryOf(*o).screenBounds() : engine::Rect{};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) { return !a.intersect(b).empty(); }

// Depth first, in drawing order.
void drawOrder(engine::Object& o, std::vector<engine::Object*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) drawOrder(*c, out);
}

class JudgingStage : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    runway::registerAllComponents();
    root = engine::SceneLoader(RUNWAY_TEST_CONTENT).buildScene(GetParam());
    ASSERT_NE(root, nullptr);
    stage = root->find("Canvas/Stage");
    ASSERT_NE(stage, nullptr);
  }
  // Where the submit slides the models: apart, the player's mirrored.
  void judgingPositions() {
    engine::Object* player = stage->find("Player");
    player->localPosition = {-250, -150, 0};
    player->localScale = {-1, 1, 1};
    stage->find("Opponent")->localPosition = {250, -150, 0};
  }
  engine::Engine engine;
  std::unique_ptr<engine::Object> root;
  engine::Object* stage = nullptr;
};

TEST_P(JudgingStage, TheBoardAndTheDeskLeaveBothModelsWhole) {
  judgingPositions();
  const engine::Rect board = boundsOf(*root, "Canvas/Judgement/Board");
  const engine::Rect desk = boundsOf(*root, "Canvas/Judgement/Desk");
  for (const char* model : {"Player", "Opponent/Figure"}) {
    SCOPED_TRACE(model);
    engine::Object* hair = stage->find(std::string(model) + "/Hair");
    ASSERT_NE(hair, nullptr);
    // A pulse grows a layer to 1.1 about its centre.
    hair->localScale = {1.1f, 1.1f, 1.1f};
    EXPECT_FALSE(overlap(board, engine::geometryOf(*hair).screenBounds()))
        << "the board covers the hair: its bottom at " << board.yMin << ", the hair's top at "
        << engine::geometryOf(*hair).screenBounds().yMax;
    hair->localScale = {1, 1, 1};
    for (const char* feet : {"Body", "Shoes"})
      EXPECT_GE(boundsOf(*stage, std::string(model) + "/" + feet).yMin, desk.yMax - 1) << feet;
  }
}

TEST_P(JudgingStage, TheConfettiFallsUnderTheCoinCounter) {
  std::vector<engine::Object*> order;
  drawOrder(*root, order);
  auto at = [&](const std::string& path) {
    engine::Object* o = root->find(path);
    EXPECT_NE(o, nullptr) << path;
    return std::find(order.begin(), order.end(), o) - order.begin();
  };
  EXPECT_LT(at("Canvas/Confetti"), at("Canvas/Decision/CoinCounter"));
}

TEST_P(JudgingStage, TheOpponentEndsAtTheSizeOfThePlayer) {
  // Where the result leaves them: the player in the centre, the opponent
  // beside her after the shrink to half scale.
  stage->find("Player")->localPosition = {0, -150, 0};
  stage->find("Opponent")->localPosition = {300, -150, 0};
  stage->find("Opponent")->localScale = {0.5f, 0.5f, 0.5f};
  const engine::Rect player = boundsOf(*stage, "Player/Body");
  const engine::Rect opponent = boundsOf(*stage, "Opponent/Figure/Body");
  EXPECT_FLOAT_EQ(opponent.height(), player.height());
}

INSTANTIATE_TEST_SUITE_P(Modes, JudgingStage, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
