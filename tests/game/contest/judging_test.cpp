// Submitting a look, the opponent's draw, the timed judging and its award.

#include <gtest/gtest.h>

#include <string>

#include "game/progress/save_data.h"
#include "mode_fixture.h"

namespace contest_test {
namespace {

template <class V>
class JudgingTest : public ModeFixture<V> {
 protected:
  // Dresses the four required categories with item `item`, plus the extras.
  void dressRequired(int item) {
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"}) this->choose(this->categoryNamed(name), item);
  }
  int requiredSum(int item) const {
    int sum = 0;
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"})
      sum += this->mode->scoreTables[this->categoryNamed(name)][item];
    return sum;
  }
};
TYPED_TEST_SUITE(JudgingTest, Variants);

TYPED_TEST(JudgingTest, TheBestLookWinsTwoThousandCoins) {
  auto& m = this->build();
  SaveData::Instance().Coins = 100;
  this->dressRequired(14);  // nothing the opponent draws can beat these
  this->choose(this->categoryNamed("BackGround"), 0);
  m.Submit();
  EXPECT_FALSE(m.topBar->activeSelf() || m.uIElements.aLLScrollers->activeSelf() || m.sheIsReady->activeSelf());
  EXPECT_TRUE(m.JudgementPanel->activeSelf());
  EXPECT_TRUE(m.OpponentMover->object().activeSelf());
  EXPECT_EQ(m.CharactorMover->object().localScale, (engine::Vec3{-1, 1, 1}));
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  // Only the categories the player filled are styled for the opponent.
  for (int c = 0; c < ModeController<TypeParam>::kCategories; ++c) {
    const auto& row = TypeParam::rows[c];
    if (!row.oppLayer) continue;
    EXPECT_EQ((m.oppElements.*(row.oppLayer))->object().activeSelf(), m.values[c] > 1) << row.name;
    EXPECT_EQ(m.oppoValues[c] > 0, m.values[c] > 1) << row.name;
  }
  this->run(7.05);
  EXPECT_EQ(m.oppElements.playerTotal->text, std::to_string(this->requiredSum(14) + 3500));
  this->run(1.0);
  int opponent = 0;
  for (int v : m.oppoValues) opponent += v;
  EXPECT_EQ(m.oppElements.oppoTotal->text, std::to_string(opponent));
  this->run(6.3);  // 14.35 s: the result
  EXPECT_TRUE(m.Confetti->activeSelf() && m.WinerPanel->activeSelf() && m.decisionPanel->activeSelf());
  EXPECT_FALSE(m.LoserPanel->activeSelf() || m.JudgementPanel->activeSelf());
  this->run(4.5);
  EXPECT_EQ(SaveData::Instance().Coins, 2100);
  EXPECT_TRUE(m.LevelComplete->activeSelf());
  EXPECT_TRUE(m.LevelComplete->child(0)->activeSelf());
  EXPECT_FALSE(m.LevelComplete->child(1)->activeSelf());
  EXPECT_FALSE(m.decisionPanel->child(0)->activeSelf());
  EXPECT_NE(this->saveBytes().find("\"Coins\": 2100"), std::string::npos);
  EXPECT_NE(this->saveBytes().find("\"LevelsUnlocked\": 2"), std::string::npos);
  EXPECT_EQ(m.CharactorMover->object().localPosition, (engine::Vec3{0, -150, 0}));
  EXPECT_EQ(m.OpponentMover->object().localScale, (engine::Vec3{0.5f, 0.5f, 0.5f}));
}

TYPED_TEST(JudgingTest, ATieGoesToThePlayer) {
  auto& m = this->build(1);  // one item per strip: the opponent draws what the player wears
  this->dressRequired(0);
  m.Submit();
  this->run(14.35);
  EXPECT_EQ(m.oppElements.playerTotal->text, m.oppElements.oppoTotal->text);
  EXPECT_TRUE(m.WinerPanel->activeSelf() && m.Confetti->activeSelf());
  this->run(2);
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
}

TYPED_TEST(JudgingTest, ALossPaysThreeHundredWithoutConfetti) {
  auto& m = this->build();
  this->dressRequired(0);  // the lowest scores: with seed 1 the opponent draws higher
  m.Submit();
  this->run(14.35);
  EXPECT_LT(std::stoi(m.oppElements.playerTotal->text), std::stoi(m.oppElements.oppoTotal->text));
  EXPECT_TRUE(m.LoserPanel->activeSelf() && m.decisionPanel->activeSelf());
  EXPECT_FALSE(m.WinerPanel->activeSelf() || m.Confetti->activeSelf());
  this->run(2);
  EXPECT_EQ(SaveData::Instance().Coins, 300);
  EXPECT_TRUE(m.LevelComplete->activeSelf());
  EXPECT_TRUE(m.LevelComplete->child(1)->activeSelf());
  EXPECT_FALSE(m.decisionPanel->child(0)->activeSelf());
  EXPECT_NE(this->saveBytes().find("\"Coins\": 300"), std::string::npos);  // the counter's own save
}

TYPED_TEST(JudgingTest, TotalsGrowInTheirOrderAndEmptyCategoriesAddNothing) {
  auto& m = this->build();
  this->dressRequired(0);
  this->choose(this->categoryNamed("Shoes"), 0);
  m.Submit();
  const double submitted = this->engine.clock().time;
  struct Check {
    double at;
    int player;  // -1: not yet shown
  };
  const int dress = 9100, shoes = 2000, hair = 8200;
  for (Check c : {Check{0.95, -1}, Check{1.05, dress}, Check{1.55, dress + shoes},
                  Check{2.05, dress + shoes + hair}, Check{5.05, dress + shoes + hair},
                  Check{7.05, dress + shoes + hair + 7000 + 5150}}) {
    this->run(submitted + c.at - this->engine.clock().time);
    SCOPED_TRACE(c.at);
    EXPECT_EQ(m.oppElements.playerTotal->text, c.player < 0 ? "" : std::to_string(c.player));
  }
}

TYPED_TEST(JudgingTest, WithoutACoinCounterNothingIsCredited) {
  auto& m = this->build(1);
  engine::destroy(m.coinsAdder->object());
  this->dressRequired(0);
  m.Submit();
  this->run(20);
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_EQ(this->logLinesContaining("is not credited"), 1);
}

}  // namespace
}  // namespace contest_test
