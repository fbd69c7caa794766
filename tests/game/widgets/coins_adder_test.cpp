// The coin counter: how an award splits into steps, and the count-up itself.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/progress/save_data.h"
#include "game/widgets/coins_adder.h"
#include "game/contest/mode_fixture.h"

namespace contest_test {
namespace {

// A step is the amount divided by the iterations, rounded towards zero but at least one coin in
// size. 25 in 10 gives ten steps of 2 with 5 left over; 7 in 10 would give steps of 0, so it
// becomes seven steps of 1. Zero iterations must not divide by zero: 12 coins go one at a time.
TEST(CoinsAdderSplit, StepsAndRemainder) {
  struct Case {
    int amount, iterations, perStep, steps, remainder;
  };
  for (Case c : {Case{2000, 10, 200, 10, 0}, Case{300, 10, 30, 10, 0}, Case{25, 10, 2, 10, 5},
                 Case{7, 10, 1, 7, 0}, Case{0, 10, 1, 0, 0}, Case{12, 0, 1, 12, 0}, Case{-25, 10, -2, 10, -5},
                 Case{-3, 10, -1, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " in " + std::to_string(c.iterations));
    const auto s = CoinsAdder::SplitAmount(c.amount, c.iterations);
    EXPECT_EQ(s.perStep, c.perStep);
    EXPECT_EQ(s.steps, c.steps);
    EXPECT_EQ(s.remainder, c.remainder);
    // Rounding must neither lose nor make coins: 2 * 10 + 5 is 25 again.
    EXPECT_EQ(s.perStep * s.steps + s.remainder, c.amount);
  }
}

class CoinsAdderTest : public ModeFixture<BridalFashiomVariant> {
 protected:
  // Set the balance before calling this, because the frame run here lets the adder load the
  // progress and show the starting coins. The gain label stays unset, so a count-up has to work
  // without it.
  CoinsAdder& counter() {
    auto root = std::make_unique<engine::Object>("Counter");
    auto& adder = root->addComponent<CoinsAdder>();
    adder.coins = &root->createChild("Shown")->addComponent<engine::Text>();
    adder.coinsAnim = root->createChild("Anim");
    adder.coinsAnim->setActive(false);
    engine.addToScene(std::move(root));
    engine.frame(kStep);
    return adder;
  }
};

TEST_F(CoinsAdderTest, CountsUpInRealTimeStepsThenSaves) {
  SaveData::Instance().Coins = 40;
  CoinsAdder& adder = counter();
  EXPECT_TRUE(GameManager::Instance().Initialized);  // the counter loads the progress
  EXPECT_EQ(adder.coins->text, "40");
  engine.setTimeScale(0);  // real-time steps: a paused game still counts
  adder.addCoins = 25;
  adder.addNow = true;
  engine.frame(kStep);
  // The request is one-shot: the frame that takes it clears the flag and also makes the first
  // step, 40 + 2 = 42.
  EXPECT_FALSE(adder.addNow);
  EXPECT_TRUE(adder.coinsAnim->activeSelf());
  EXPECT_EQ(adder.coins->text, "42");
  // Nine more steps of 2 reach 60, and the remainder of 5 makes 65.
  for (int i = 0; i < 70; ++i) engine.frame(kStep);
  EXPECT_EQ(SaveData::Instance().Coins, 65);
  EXPECT_EQ(adder.coins->text, "65");
  EXPECT_FALSE(adder.coinsAnim->activeSelf());
  EXPECT_NE(saveBytes().find("\"Coins\": 65"), std::string::npos);
}

// A count-up cut short, by the game closing or the scene going, keeps the
// whole award: it is in the progress and on disk from the count's first step.
TEST_F(CoinsAdderTest, ACountUpCutShortKeepsTheWholeAward) {
  SaveData::Instance().Coins = 40;
  CoinsAdder& adder = counter();
  adder.addCoins = 2000;
  adder.addNow = true;
  for (int i = 0; i < 12; ++i) engine.frame(kStep);  // a few of the ten steps
  EXPECT_NE(adder.coins->text, "2040");  // still counting
  // 40 + 2000 is stored while the label still counts. The comma closes the number, so a longer one
  // starting with 2040 cannot match.
  EXPECT_NE(saveBytes().find("\"Coins\": 2040,"), std::string::npos);
  engine::destroy(adder.object());
  engine.frame(kStep);
  EXPECT_EQ(SaveData::Instance().Coins, 2040);
}

TEST_F(CoinsAdderTest, SaysWhatEachCountUpAdds) {
  CoinsAdder& adder = counter();
  adder.gain = &adder.object().createChild("Gain")->addComponent<engine::Text>();
  for (auto [amount, said] : {std::pair{2000, "+2000"}, std::pair{300, "+300"}, std::pair{-25, "-25"}}) {
    adder.addCoins = amount;
    adder.addNow = true;
    engine.frame(kStep);
    EXPECT_EQ(adder.gain->text, said);
    for (int i = 0; i < 70; ++i) engine.frame(kStep);
  }
}

TEST_F(CoinsAdderTest, NothingToAddStillSavesAndResetClears) {
  CoinsAdder& adder = counter();
  const auto before = saveBytes();
  // With the old file gone, finding one after the frame proves that adding 0 still saved.
  std::filesystem::remove(savePath());
  adder.addCoins = 0;
  adder.addNow = true;
  adder.resetNow = true;
  engine.frame(kStep);
  EXPECT_TRUE(std::filesystem::exists(savePath()));
  EXPECT_EQ(adder.totalCoins, 0);
  EXPECT_EQ(adder.addCoins, 0);
  // The reset clears the adder's own figures and not the player's balance, so the new file equals
  // the old one.
  EXPECT_EQ(saveBytes(), before);
}

// Every way coins come in stops at the largest balance a save holds, instead of
// wrapping round to a negative one; a charge stops at 0.
TEST_F(CoinsAdderTest, EveryCreditStopsAtTheLargestBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  enum class Path { CountUp, CoinVideo };
  struct Case {
    Path path;
    int start, amount, end;
  };
  // 2147483000 + 2000 would pass the limit of 2147483647 by 1353. From kMax - 3, seven single
  // coins would meet the limit after three steps, while kMax - 2000 lands on it exactly.
  for (Case c : {Case{Path::CountUp, 2147483000, 2000, kMax}, Case{Path::CountUp, kMax, 300, kMax},
                 Case{Path::CountUp, kMax - 3, 7, kMax}, Case{Path::CountUp, kMax - 2000, 2000, kMax},
                 Case{Path::CountUp, 5, -25, 0}, Case{Path::CoinVideo, 2147483000, 2000, kMax},
                 Case{Path::CoinVideo, kMax, 2000, kMax}}) {
    SCOPED_TRACE((c.path == Path::CountUp ? "count-up of " : "coin video of ") + std::to_string(c.amount) +
                 " from " + std::to_string(c.start));
    Tov_SaveLoad::DeleteProgress();
    resetRecords();
    SaveData::Instance().Coins = c.start;
    engine::Object* made = nullptr;
    std::string shown;
    if (c.path == Path::CountUp) {
      CoinsAdder& adder = counter();
      made = &adder.object();
      adder.addCoins = c.amount;
      adder.addNow = true;
      for (int i = 0; i < 90; ++i) engine.frame(kStep);
      shown = adder.coins->text;
    } else {
      Mode& m = build();
      made = &m.object();
      // The table's amount only labels this case, as the mode itself decides the credit. The ad
      // must be marked as rewarded before it completes.
      ads.rewarded = true;
      m.GetRewardedCoins();
      ads.complete();
      shown = m.TotalCoins->text;
    }
    EXPECT_EQ(SaveData::Instance().Coins, c.end);
    EXPECT_EQ(shown, std::to_string(c.end));
    EXPECT_NE(saveBytes().find("\"Coins\": " + std::to_string(c.end) + ","), std::string::npos);
    // The cases share one engine, so this object goes before the next case builds its own.
    engine::destroy(*made);
    engine.frame(kStep);
  }
}

}  // namespace
}  // namespace contest_test
